// Navigation values shared by gameplay and the backend: the bake settings and the handle of a
// baked mesh. A baked mesh is in its root's own space, so one bake serves every copy of a stage
// wherever it is placed.
#pragma once
#include <memory>

struct NavBakeSettings {
    float agentRadius = 0.5f;    // ground nearer than this to a wall or an edge is not walkable
    float agentHeight = 2.0f;    // the clearance an agent needs
    float maxClimb = 0.4f;       // steps up to this height are walkable
    float maxSlope = 45.0f;      // degrees
    float cellSize = 0.1f;       // the voxel grid the ground is sampled on
    float cellHeight = 0.1f;
};

// Meshes the navigation world holds at once (each a Detour tile on its one grid cell); a level's
// stages and its castle each put one there.
constexpr int MAX_NAV_MESHES = 32;

struct NavMeshData;   // what the backend keeps of one bake
using NavMeshHandle = std::shared_ptr<const NavMeshData>;
