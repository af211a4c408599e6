// DetourNavWorld: navigation over Recast and Detour. Each placed bake is a Detour tile (all on
// one grid cell, one tile layer each, so stages anywhere share one mesh without joining up);
// DetourCrowd moves the agents, and enabled obstacles stand in the crowd as agents that never
// move, which the others steer around. The crowd starts with room for INITIAL_CROWD agents and
// obstacles together and doubles whenever a stage needs more, so nobody is ever left out of it.
// Recast and Detour types stay in the .cpp files.
#pragma once
#include <memory>

#include "engine/nav/nav_world.h"

class DetourNavWorld final : public NavWorld {
public:
    static constexpr int INITIAL_CROWD = 128;   // agents and obstacles together
    static constexpr int MAX_MESHES = MAX_NAV_MESHES;

    DetourNavWorld();
    ~DetourNavWorld() override;

    void StepNavigation(float fixedStep) override;

    NavMeshHandle Bake(const GameObject& root, const NavBakeSettings& settings) override;
    int AddNavMesh(const NavMeshHandle& mesh, const Vec3& offset) override;
    void RemoveNavMesh(int id) override;
    bool SamplePosition(const Vec3& point, float maxDistance, Vec3& onMesh) const override;

    void Register(NavAgent& agent) override;
    void Unregister(NavAgent& agent) override;
    void Register(NavObstacle& obstacle) override;
    void Unregister(NavObstacle& obstacle) override;

    struct State;

    struct AgentRecord;

private:
    void AddAgent(AgentRecord& record);
    void ReaddAgent(AgentRecord& record);
    void RequestDestination(AgentRecord& record);
    void StepAgents();
    void WriteBackAgents(float fixedStep);
    void HoldObstacles();

    std::unique_ptr<State> m_state;
};
