// Baking: the Recast pipeline from the NavMeshSource geometry under a root to a polygon mesh with
// its height detail, kept in the root's space. Detour tiles are made from it per placement, at
// an offset, without baking again.
#pragma once
#include <vector>

#include "engine/nav/nav_types.h"

class GameObject;

struct NavMeshData {
    NavBakeSettings settings;
    // The polygon mesh: vertices in cells from bmin, as Recast leaves them.
    std::vector<unsigned short> verts;
    std::vector<unsigned short> polys;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas;
    int vertCount = 0;
    int polyCount = 0;
    int vertsPerPoly = 0;
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    // The height detail: vertices in root space.
    std::vector<unsigned int> detailMeshes;
    std::vector<float> detailVerts;
    std::vector<unsigned char> detailTris;
    int detailVertCount = 0;
    int detailTriCount = 0;
};

NavMeshHandle BakeNavMesh(const GameObject& root, const NavBakeSettings& settings);
