// NavWorld: the interface of the navigation backend, an engine system that moves the crowd each
// fixed step. Gameplay reaches it through the components and the Navigation facade
// (navigation.h). One world is current at a time.
#pragma once
#include <string>

#include "engine/base/math.h"
#include "engine/nav/nav_types.h"
#include "engine/scene/engine_system.h"

class GameObject;
class NavAgent;
class NavObstacle;

class NavWorld : public EngineSystem {
public:
    NavWorld();
    ~NavWorld() override;

    static NavWorld* Current();

    // Bakes the geometry marked by NavMeshSource under root, in root's own space. Null (with a
    // logged error naming root) when there is nothing walkable.
    virtual NavMeshHandle Bake(const GameObject& root, const NavBakeSettings& settings) = 0;
    // Puts a baked mesh into the world, moved by offset; returns its id, or -1 when it is full.
    virtual int AddNavMesh(const NavMeshHandle& mesh, const Vec3& offset) = 0;
    virtual void RemoveNavMesh(int id) = 0;
    // The nearest point of the mesh within maxDistance of point.
    virtual bool SamplePosition(const Vec3& point, float maxDistance, Vec3& onMesh) const = 0;

    virtual void Register(NavAgent& agent) = 0;
    virtual void Unregister(NavAgent& agent) = 0;
    virtual void Register(NavObstacle& obstacle) = 0;
    virtual void Unregister(NavObstacle& obstacle) = 0;

private:
    NavWorld* m_previous;
};
