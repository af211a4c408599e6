/*
 * Passes navigation calls on to the current world, and keeps baked meshes by key so that a
 * repeated key costs a lookup, not a bake.
 */
#include "engine/nav/navigation.h"

#include <map>

#include "engine/base/log.h"
#include "engine/nav/nav_world.h"

namespace {

std::map<std::string, NavMeshHandle, std::less<>>& Cache() {
    static std::map<std::string, NavMeshHandle, std::less<>> s_cache;
    return s_cache;
}

NavWorld* WorldOrComplain() {
    NavWorld* world = NavWorld::Current();
    // Shared by all callers and never reset, so a second spell without a world is not logged.
    static bool s_complained = false;
    if (!world && !s_complained) {
        s_complained = true;
        Log::Error("a navigation call was made with no navigation world running; it does nothing");
    }
    return world;
}

}  // namespace

namespace Navigation {

NavMeshHandle Bake(const GameObject& root, const NavBakeSettings& settings) {
    NavWorld* world = WorldOrComplain();
    return world ? world->Bake(root, settings) : nullptr;
}

NavMeshHandle BakeOnce(const std::string& key, const GameObject& root, const NavBakeSettings& settings) {
    auto found = Cache().find(key);
    // The key alone decides: root and settings are ignored here, so different settings need
    // different keys.
    if (found != Cache().end()) return found->second;
    NavMeshHandle mesh = Bake(root, settings);
    // A failed bake is not kept, so the next call with this key tries again.
    if (mesh) Cache()[key] = mesh;
    return mesh;
}

int AddNavMesh(const NavMeshHandle& mesh, const Vec3& offset) {
    NavWorld* world = WorldOrComplain();
    return world && mesh ? world->AddNavMesh(mesh, offset) : -1;
}

void RemoveNavMesh(int id) {
    // Makes no complaint, as a surface may be disabled after its world has gone.
    if (NavWorld* world = NavWorld::Current()) world->RemoveNavMesh(id);
}

bool SamplePosition(const Vec3& point, float maxDistance, Vec3& onMesh) {
    NavWorld* world = WorldOrComplain();
    return world && world->SamplePosition(point, maxDistance, onMesh);
}

// Meshes still held through a handle outlive this.
void ClearBakeCache() { Cache().clear(); }

}  // namespace Navigation
