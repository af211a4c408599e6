// Navigation: the static face of the navigation world for gameplay code. With no world running
// the calls log an error once and do nothing.
#pragma once
#include <string>

#include "engine/nav/nav_types.h"
#include "engine/base/math.h"

class GameObject;

namespace Navigation {

NavMeshHandle Bake(const GameObject& root, const NavBakeSettings& settings = {});
// The bake kept under key, made from root the first time: a stage template is baked once and
// each of its clones reuses it.
NavMeshHandle BakeOnce(const std::string& key, const GameObject& root, const NavBakeSettings& settings = {});
int AddNavMesh(const NavMeshHandle& mesh, const Vec3& offset);
void RemoveNavMesh(int id);
bool SamplePosition(const Vec3& point, float maxDistance, Vec3& onMesh);
void ClearBakeCache();

}  // namespace Navigation
