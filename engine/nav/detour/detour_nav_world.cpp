/*
 * Runs agents and obstacles in one DetourCrowd over one Detour mesh that holds the placed bakes as
 * tiles. Records keyed by instance id tie a component to its crowd slot, and an index of -1 means
 * it has none. A step carries gameplay's changes into the crowd, pins the obstacles, updates the
 * crowd, pins the obstacles again and writes positions, velocities and facing back to the objects.
 * The records also remember what was last written to a transform, which is how a gameplay move is
 * told from the crowd's own. Growing replaces the crowd, so pointers to crowd agents must not be
 * kept across an add.
 */
#include "engine/nav/detour/detour_nav_world.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <map>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include "engine/base/log.h"
#include "engine/nav/detour/detour_bake.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/scene/game_object.h"

namespace {

// The cell spans -5000 to 5000 on x and z. At x = 120, (120 + 5000) / 10000 rounds down to 0, the
// cell the tiles are added to; a position outside the span looks in another cell and finds no
// ground.
constexpr float GRID_ORIGIN = -5000.0f;
constexpr float GRID_SIZE = 10000.0f;        // one cell holds every stage
// DetourCrowd sizes its search for ground under a new agent from this: twice the value sideways
// and one and a half times up and down, here 4 and 3 units.
constexpr float MAX_AGENT_RADIUS = 2.0f;
constexpr float NEAR_MOVE = 2.0f;            // gameplay moves shorter than this slide the agent
constexpr float DESTINATION_SLACK = 0.05f;   // destination changes smaller than this keep the path
constexpr float TURNING_SPEED = 0.1f;        // below this an agent keeps its facing
// Half sizes of the box searched around a destination: 2 units sideways, 4 up and down.
const float DESTINATION_EXTENTS[3] = {2.0f, 4.0f, 2.0f};

}  // namespace

// seenChange and written hold the transform's change count and position as last handled here; a
// difference in both means gameplay moved the object. requested is the destination as the agent
// gave it, not the point found on the mesh, and counts only while requesting is true.
struct DetourNavWorld::AgentRecord {
    NavAgent* agent;
    int index = -1;
    uint64_t seenChange = ~0ull;
    Vec3 written{0.0f};
    Vec3 requested{0.0f};
    bool requesting = false;
};

namespace {

struct ObstacleRecord {
    NavObstacle* obstacle;
    int index = -1;
    Vec3 placedAt{0.0f};
};

void ToFloats(const Vec3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vec3 FromFloats(const float* v) { return Vec3(v[0], v[1], v[2]); }

float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

struct DetourNavWorld::State {
    State() {
        dtNavMeshParams params{};
        params.orig[0] = GRID_ORIGIN;
        params.orig[2] = GRID_ORIGIN;
        params.tileWidth = GRID_SIZE;
        params.tileHeight = GRID_SIZE;
        params.maxTiles = MAX_MESHES;
        // A polygon's index takes 14 bits of its reference. With 32-bit references Detour wants at
        // least 10 bits left for its salt, which leaves 8 for tiles, so MAX_MESHES can be at most
        // 256.
        params.maxPolys = 1 << 14;
        mesh->init(&params);
        query->init(mesh, 2048);
        InitCrowd(*crowd, INITIAL_CROWD);
    }
    ~State() {
        // The crowd and the query point into the mesh, so the mesh goes last.
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    void InitCrowd(dtCrowd& into, int capacity) const {
        // init resets the avoidance settings to their defaults, so the changes below have to come
        // after it. AgentParams selects the slot edited here, 0.
        into.init(capacity, MAX_AGENT_RADIUS, mesh);
        // The finest of the avoidance settings DetourCrowd offers: our crowds are small.
        dtObstacleAvoidanceParams avoidance = *into.getObstacleAvoidanceParams(0);
        avoidance.adaptiveDivs = 7;
        avoidance.adaptiveRings = 3;
        avoidance.adaptiveDepth = 3;
        into.setObstacleAvoidanceParams(0, &avoidance);
    }

    // Adds to the crowd, doubling it first when it is full.
    int AddToCrowd(const float* position, const dtCrowdAgentParams& params) {
        // A negative index means no slot was free. Off the mesh an agent still gets a slot, in the
        // invalid state that StepAgents and HoldObstacles look for.
        const int index = crowd->addAgent(position, &params);
        if (index >= 0) return index;
        Grow();
        return crowd->addAgent(position, &params);
    }

    void Grow();

    bool NearestPoly(const Vec3& point, const float* extents, dtPolyRef& ref, Vec3& nearest) const {
        float center[3], found[3];
        ToFloats(point, center);
        // The search also succeeds when the box holds no polygon and then leaves ref at 0, so both
        // are checked. Using the crowd's filter finds just the polygons its agents may walk on.
        if (dtStatusFailed(query->findNearestPoly(center, extents, crowd->getFilter(0), &ref, found)) || !ref) {
            return false;
        }
        nearest = FromFloats(found);
        return true;
    }

    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    // The position in this array is both the tile's layer and the id AddNavMesh returns; 0 marks a
    // free one.
    dtTileRef tiles[MAX_MESHES] = {};
    std::map<uint64_t, AgentRecord> agents;        // by instance id: the same order every run
    std::map<uint64_t, ObstacleRecord> obstacles;
};

namespace {

dtCrowdAgentParams AgentParams(const NavAgent& agent) {
    dtCrowdAgentParams params{};
    params.radius = agent.Radius();
    params.height = agent.Height();
    params.maxAcceleration = agent.Acceleration();
    params.maxSpeed = agent.Speed();
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and 15
    // along the path for shortcuts.
    params.collisionQueryRange = agent.Radius() * 12.0f;
    params.pathOptimizationRange = agent.Radius() * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    return params;
}

// Maximum speed, acceleration and update flags stay zero, so an obstacle never steers, while the
// agents avoid it like any other neighbour.
dtCrowdAgentParams ObstacleParams(const NavObstacle& obstacle) {
    dtCrowdAgentParams params{};
    params.radius = obstacle.Radius();
    params.height = obstacle.Height();
    params.collisionQueryRange = obstacle.Radius() * 4.0f;
    params.pathOptimizationRange = obstacle.Radius();
    return params;
}

}  // namespace

// Everyone moves over to a crowd twice the size in the order they stood in, where they stand,
// as fast and towards where they were going.
void DetourNavWorld::State::Grow() {
    // Pointers to the records' own indices, so that the new slot can be written straight back.
    std::vector<int*> slots;
    for (auto& [id, r] : agents) slots.push_back(&r.index);
    for (auto& [id, r] : obstacles) slots.push_back(&r.index);
    std::erase_if(slots, [this](const int* index) { return *index < 0 || !crowd->getAgent(*index)->active; });
    // The maps are ordered by instance id, not by slot, so sorting is what restores the crowd's
    // order.
    std::sort(slots.begin(), slots.end(), [](const int* a, const int* b) { return *a < *b; });
    dtCrowd* grown = dtAllocCrowd();
    // getAgentCount is the crowd's capacity, not the number standing in it: 128 becomes 256.
    InitCrowd(*grown, crowd->getAgentCount() * 2);
    for (int* index : slots) {
        const dtCrowdAgent* old = crowd->getAgent(*index);
        const int moved = grown->addAgent(old->npos, &old->params);
        dtCrowdAgent* now = grown->getEditableAgent(moved);
        // addAgent starts everyone at rest, so the velocities are carried over by hand. Paths are
        // not copied; requesting the same target plans them again.
        dtVcopy(now->vel, old->vel);
        dtVcopy(now->dvel, old->dvel);
        dtVcopy(now->nvel, old->nvel);
        if (old->targetRef && old->targetState != DT_CROWDAGENT_TARGET_NONE && old->targetState != DT_CROWDAGENT_TARGET_FAILED) {
            grown->requestMoveTarget(moved, old->targetRef, old->targetPos);
        }
        *index = moved;
    }
    // Only now, since old points into this crowd throughout the loop.
    dtFreeCrowd(crowd);
    crowd = grown;
}

DetourNavWorld::DetourNavWorld() : m_state(std::make_unique<State>()) {}
DetourNavWorld::~DetourNavWorld() = default;

NavMeshHandle DetourNavWorld::Bake(const GameObject& root, const NavBakeSettings& settings) {
    return BakeNavMesh(root, settings);
}

// Returns the layer as the id for RemoveNavMesh, or -1 for a null handle, a full world or a tile
// Detour rejects.
int DetourNavWorld::AddNavMesh(const NavMeshHandle& handle, const Vec3& offset) {
    if (!handle) return -1;
    State& s = *m_state;
    int layer = 0;
    while (layer < MAX_MESHES && s.tiles[layer]) ++layer;
    if (layer == MAX_MESHES) {
        Log::Error("the navigation world already holds ", MAX_MESHES, " meshes; one more was refused");
        return -1;
    }
    const NavMeshData& data = *handle;
    // Copied because other placements may use the same bake. Detail vertices are absolute and have
    // to be moved one by one; the polygon vertices are cells counted from bmin and move with it.
    // With bmin.x = -4, an offset of 100 and cells of 0.2, a vertex at cell 10 lands at 96 + 2 =
    // 98.
    std::vector<float> detailVerts = data.detailVerts;
    for (size_t i = 0; i < detailVerts.size(); i += 3) {
        detailVerts[i] += offset.x;
        detailVerts[i + 1] += offset.y;
        detailVerts[i + 2] += offset.z;
    }
    dtNavMeshCreateParams params{};
    params.verts = data.verts.data();
    params.vertCount = data.vertCount;
    params.polys = data.polys.data();
    params.polyAreas = data.areas.data();
    params.polyFlags = data.flags.data();
    params.polyCount = data.polyCount;
    params.nvp = data.vertsPerPoly;
    params.detailMeshes = data.detailMeshes.data();
    params.detailVerts = detailVerts.data();
    params.detailVertsCount = data.detailVertCount;
    params.detailTris = data.detailTris.data();
    params.detailTriCount = data.detailTriCount;
    params.walkableHeight = data.settings.agentHeight;
    params.walkableRadius = data.settings.agentRadius;
    params.walkableClimb = data.settings.maxClimb;
    params.bmin[0] = data.bmin[0] + offset.x;
    params.bmin[1] = data.bmin[1] + offset.y;
    params.bmin[2] = data.bmin[2] + offset.z;
    params.bmax[0] = data.bmax[0] + offset.x;
    params.bmax[1] = data.bmax[1] + offset.y;
    params.bmax[2] = data.bmax[2] + offset.z;
    params.cs = data.settings.cellSize;
    params.ch = data.settings.cellHeight;
    // Tile x and y stay 0, so the layer is what tells the tiles apart; Detour refuses a second
    // tile at the same place and layer.
    params.tileLayer = layer;
    params.buildBvTree = true;
    unsigned char* tile = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &tile, &size)) {
        Log::Error("Detour could not make a navigation tile from a bake");
        return -1;
    }
    // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it with the tile. If the add
    // fails it is still ours to free, and the layer is cleared for the next mesh.
    if (dtStatusFailed(s.mesh->addTile(tile, size, DT_TILE_FREE_DATA, 0, &s.tiles[layer]))) {
        dtFree(tile);
        s.tiles[layer] = 0;
        Log::Error("Detour refused a navigation tile");
        return -1;
    }
    return layer;
}

void DetourNavWorld::RemoveNavMesh(int id) {
    State& s = *m_state;
    // Accepts the -1 of a failed AddNavMesh and an id already removed, doing nothing.
    if (id < 0 || id >= MAX_MESHES || !s.tiles[id]) return;
    s.mesh->removeTile(s.tiles[id], nullptr, nullptr);
    s.tiles[id] = 0;
}

bool DetourNavWorld::SamplePosition(const Vec3& point, float maxDistance, Vec3& onMesh) const {
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    Vec3 nearest;
    // The search box reaches further at its corners than at its sides: with maxDistance 1 a corner
    // is about 1.73 away, hence the second test. onMesh is left alone on failure.
    if (!m_state->NearestPoly(point, extents, ref, nearest) || glm::length(nearest - point) > maxDistance) return false;
    onMesh = nearest;
    return true;
}

void DetourNavWorld::Register(NavAgent& agent) {
    State& s = *m_state;
    // Registering an agent twice keeps the first record and its slot.
    auto [it, added] = s.agents.try_emplace(agent.InstanceId(), AgentRecord{&agent});
    if (!added) return;
    AddAgent(it->second);
}

void DetourNavWorld::Unregister(NavAgent& agent) {
    State& s = *m_state;
    auto found = s.agents.find(agent.InstanceId());
    if (found == s.agents.end()) return;
    if (found->second.index >= 0) s.crowd->removeAgent(found->second.index);
    s.agents.erase(found);
}

namespace {

void PlaceObstacle(DetourNavWorld::State& s, ObstacleRecord& r) {
    NavObstacle& obstacle = *r.obstacle;
    if (r.index >= 0) s.crowd->removeAgent(r.index);
    // With the old slot still in the record, a Grow inside AddToCrowd could move it over as if it
    // were the obstacle's.
    r.index = -1;
    float position[3];
    r.placedAt = obstacle.GetTransform().Position();
    ToFloats(r.placedAt, position);
    const dtCrowdAgentParams params = ObstacleParams(obstacle);
    r.index = s.AddToCrowd(position, params);
}

}  // namespace

void DetourNavWorld::Register(NavObstacle& obstacle) {
    State& s = *m_state;
    auto [it, added] = s.obstacles.try_emplace(obstacle.InstanceId(), ObstacleRecord{&obstacle});
    if (added) PlaceObstacle(s, it->second);
}

void DetourNavWorld::Unregister(NavObstacle& obstacle) {
    State& s = *m_state;
    auto found = s.obstacles.find(obstacle.InstanceId());
    if (found == s.obstacles.end()) return;
    if (found->second.index >= 0) s.crowd->removeAgent(found->second.index);
    s.obstacles.erase(found);
}

void DetourNavWorld::RequestDestination(AgentRecord& r) {
    State& s = *m_state;
    NavAgent& agent = *r.agent;
    agent.m_destinationChanged = false;
    if (r.index < 0) return;
    if (!agent.HasDestination()) {
        s.crowd->resetMoveTarget(r.index);
        r.requesting = false;
        return;
    }
    dtPolyRef ref = 0;
    Vec3 nearest;
    // With no ground near the destination the agent stops but keeps the destination; requesting
    // stays false, so setting the same one again tries anew.
    if (!s.NearestPoly(agent.Destination(), DESTINATION_EXTENTS, ref, nearest)) {
        s.crowd->resetMoveTarget(r.index);
        r.requesting = false;
        return;
    }
    float target[3];
    ToFloats(nearest, target);
    s.crowd->requestMoveTarget(r.index, ref, target);
    r.requested = agent.Destination();
    r.requesting = true;
}

void DetourNavWorld::AddAgent(AgentRecord& r) {
    State& s = *m_state;
    NavAgent& agent = *r.agent;
    const Transform& t = agent.GetTransform();
    float position[3];
    ToFloats(t.Position(), position);
    const dtCrowdAgentParams params = AgentParams(agent);
    r.index = -1;   // a growing crowd must not carry over the slot this agent just left
    r.index = s.AddToCrowd(position, params);
    // Taken as already seen, so the next step does not mistake the starting position for a
    // gameplay move.
    r.seenChange = t.ChangeCount();
    r.written = t.Position();
    agent.m_settingsChanged = false;
    RequestDestination(r);
}

// Starts afresh at the object's position: velocity and path are lost, and the destination is
// requested again.
void DetourNavWorld::ReaddAgent(AgentRecord& r) {
    if (r.index >= 0) m_state->crowd->removeAgent(r.index);
    AddAgent(r);
}

// Gameplay's changes in: moved objects, new settings and destinations.
void DetourNavWorld::StepAgents() {
    State& s = *m_state;
    for (auto& [id, r] : s.agents) {
        NavAgent& agent = *r.agent;
        const Transform& t = agent.GetTransform();
        dtCrowdAgent* crowdAgent = r.index >= 0 ? s.crowd->getEditableAgent(r.index) : nullptr;
        if (!crowdAgent || crowdAgent->state == DT_CROWDAGENT_STATE_INVALID) {
            ReaddAgent(r);   // it may have been placed before its ground was
            continue;
        }
        // The count alone also changes when something else than the position does, such as the
        // facing, so the position is compared too.
        if (t.ChangeCount() != r.seenChange && t.Position() != r.written) {
            const Vec3 position = t.Position();
            if (glm::length(position - r.written) < NEAR_MOVE) {
                float target[3];
                ToFloats(position, target);
                // Slides along the mesh surface and may stop at an edge, so the crowd agent takes
                // the position the corridor reached, not the one asked for.
                crowdAgent->corridor.movePosition(target, s.query, s.crowd->getFilter(0));
                dtVcopy(crowdAgent->npos, crowdAgent->corridor.getPos());
            } else {
                ReaddAgent(r);
                continue;
            }
        }
        r.seenChange = t.ChangeCount();
        if (agent.m_settingsChanged) {
            const dtCrowdAgentParams params = AgentParams(agent);
            s.crowd->updateAgentParameters(r.index, &params);
            agent.m_settingsChanged = false;
        }
        // Measured from the last requested destination, so small changes add up: a move of 0.03
        // keeps the path, a second one the same way makes 0.06 and plans again.
        if (agent.m_destinationChanged &&
            (!agent.HasDestination() || !r.requesting || glm::length(agent.Destination() - r.requested) > DESTINATION_SLACK)) {
            RequestDestination(r);
        }
        agent.m_destinationChanged = false;
    }
}

void DetourNavWorld::HoldObstacles() {
    State& s = *m_state;
    for (auto& [id, r] : s.obstacles) {
        NavObstacle& obstacle = *r.obstacle;
        const Vec3 position = obstacle.GetTransform().Position();
        dtCrowdAgent* crowdAgent = r.index >= 0 ? s.crowd->getEditableAgent(r.index) : nullptr;
        // An obstacle without ground comes through here on every call, until a mesh lies under it.
        if (!crowdAgent || obstacle.m_changed || crowdAgent->state == DT_CROWDAGENT_STATE_INVALID ||
            position != r.placedAt) {
            obstacle.m_changed = false;
            PlaceObstacle(s, r);
            continue;
        }
        // The crowd's overlap resolution nudges obstacles too: put them back where they stand.
        float standing[3];
        ToFloats(position, standing);
        dtVcopy(crowdAgent->npos, standing);
        // Cuts the corridor back to its first polygon at the standing position. With zero
        // velocities the agents see an obstacle that is not going anywhere.
        crowdAgent->corridor.reset(crowdAgent->corridor.getFirstPoly(), standing);
        dtVset(crowdAgent->vel, 0, 0, 0);
        dtVset(crowdAgent->nvel, 0, 0, 0);
        dtVset(crowdAgent->dvel, 0, 0, 0);
    }
}

void DetourNavWorld::WriteBackAgents(float fixedStep) {
    State& s = *m_state;
    for (auto& [id, r] : s.agents) {
        if (r.index < 0) continue;
        NavAgent& agent = *r.agent;
        dtCrowdAgent* crowdAgent = s.crowd->getEditableAgent(r.index);
        agent.m_onMesh = crowdAgent->state == DT_CROWDAGENT_STATE_WALKING;
        // Off the mesh the object is left where it is.
        if (!agent.m_onMesh) continue;
        Vec3 position = FromFloats(crowdAgent->npos);
        float height = 0.0f;
        // The crowd follows the coarse polygons; the height detail gives the real ground. If the
        // lookup fails, the crowd's height is kept.
        if (dtStatusSucceed(s.query->getPolyHeight(crowdAgent->corridor.getFirstPoly(), crowdAgent->npos, &height))) {
            position.y = height;
        }
        if (r.requesting && agent.StoppingDistance() > 0.0f &&
            FlatDistance(position, FromFloats(crowdAgent->targetPos)) <= agent.StoppingDistance()) {
            // Within its stopping distance an agent stops there and then, instead of coasting on.
            s.crowd->resetMoveTarget(r.index);
            r.requesting = false;
            dtVset(crowdAgent->vel, 0, 0, 0);
            dtVset(crowdAgent->dvel, 0, 0, 0);
            dtVset(crowdAgent->nvel, 0, 0, 0);
        }
        const Vec3 velocity = FromFloats(crowdAgent->vel);
        agent.m_velocity = velocity;
        Transform& t = agent.GetTransform();
        if (position != r.written) t.SetPosition(position);
        const Vec3 heading(velocity.x, 0.0f, velocity.z);
        if (glm::length(heading) > TURNING_SPEED) {
            // At 120 degrees per second and a step of 0.02 seconds, this turns at most 2.4
            // degrees.
            t.SetRotation(Rotation::RotateTowards(t.Rotation(), Rotation::LookRotation(heading),
                                                  agent.AngularSpeed() * fixedStep));
        }
        // Read back after both writes, so the next StepAgents does not take them for a gameplay
        // move.
        r.written = t.Position();
        r.seenChange = t.ChangeCount();
    }
}

void DetourNavWorld::StepNavigation(float fixedStep) {
    StepAgents();
    // Needed on both sides of the update: before it so that the agents avoid obstacles where they
    // now stand, after it to undo the pushes.
    HoldObstacles();
    m_state->crowd->update(fixedStep, nullptr);
    HoldObstacles();
    WriteBackAgents(fixedStep);
}
