/*
 * Runs agents and obstacles over small baked stages and checks where they end up and how close
 * they come to things. The fixture wires a scene, the Detour world and an application together; a
 * test builds a stage, adds a mesh through a surface or through Navigation directly, then ticks
 * fixed steps and reads transforms. Baked meshes are cached under a name outside the fixture, so
 * the cache is emptied before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/nav/detour/detour_nav_world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/scene/application.h"

namespace {

// Fifty steps make a second, so Steps(60) is 1.2 seconds and Steps(500) is ten.
constexpr float STEP = 0.02f;

class Nav : public ::testing::Test {
protected:
    Nav() {
        scene.Clock().SetFixedDeltaTime(STEP);
        app.AddSystem(nav);
        // Without this, a bake left by an earlier test under the same name would be handed out in
        // place of a new one.
        Navigation::ClearBakeCache();
    }

    // A 20 x 20 floor, optionally with a wall across x = 0 from z = -4 to 4.
    GameObject* Stage(const Vec3& position, bool wall) {
        GameObject* root = scene.CreateGameObject("Stage");
        root->GetTransform().SetPosition(position);
        GameObject* ground = scene.CreateGameObject("Ground", &root->GetTransform());
        // The slab is 1 thick, so a centre at -0.5 puts its top at the height of the stage root,
        // where agents stand.
        ground->GetTransform().SetLocalPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>(Vec3(20, 1, 20));
        ground->AddComponent<NavMeshSource>(true);
        if (wall) {
            GameObject* obstacle = scene.CreateGameObject("Wall", &root->GetTransform());
            // Height 2 around a centre at 1: the wall stands on the floor, from y = 0 to y = 2.
            obstacle->GetTransform().SetLocalPosition(Vec3(0, 1, 0));
            obstacle->AddComponent<BoxCollider>(Vec3(1, 2, 8));
            obstacle->AddComponent<NavMeshSource>(false);
        }
        return root;
    }

    NavAgent* Agent(const std::string& name, const Vec3& position, const Vec3& destination) {
        GameObject* object = scene.CreateGameObject(name);
        object->GetTransform().SetPosition(position);
        NavAgent* agent = object->AddComponent<NavAgent>();
        agent->SetRadius(0.4f);
        agent->SetDestination(destination);
        return agent;
    }

    void Steps(int count) {
        // The frame time equals the fixed delta time, so one tick advances the simulation by one
        // step.
        for (int i = 0; i < count; ++i) app.Tick(STEP);
    }

    // Order matters: app takes the scene when it is constructed, and destruction runs backwards,
    // so app goes first, then nav, then scene.
    Scene scene;
    DetourNavWorld nav;
    Application app{scene};
};

Vec3 At(const NavAgent* agent) { return agent->GetTransform().Position(); }

// Distance on the ground plane only, so small differences between mesh height and floor height
// don't count.
float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

TEST_F(Nav, TwoAgentsSwapSidesAroundAWallWithoutPassingThroughEachOther) {
    GameObject* stage = Stage(Vec3(0), true);
    stage->AddComponent<NavMeshSurface>("Stages/Walled");
    NavAgent* east = Agent("East", Vec3(-5, 0, 0.5f), Vec3(5, 0, 0.5f));
    NavAgent* west = Agent("West", Vec3(5, 0, -0.5f), Vec3(-5, 0, -0.5f));
    // Larger than the floor's diagonal of about 28.3, so the first step always replaces it.
    float closest = 100.0f;
    for (int i = 0; i < 1000; ++i) {
        Steps(1);
        closest = std::min(closest, Flat(At(east), At(west)));
        for (const NavAgent* agent : {east, west}) {
            const Vec3 p = At(agent);
            // The bounds are half the wall's collider size, 1 by 8. Checking after every step
            // catches an agent cutting through, which the final positions would not show.
            ASSERT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < 4.0f) << agent->GetGameObject().Name() << " is in the wall";
        }
    }
    EXPECT_LT(Flat(At(east), Vec3(5, 0, 0.5f)), 0.3f);
    EXPECT_LT(Flat(At(west), Vec3(-5, 0, -0.5f)), 0.3f);
    // The radii add up to 0.8; the bound leaves 0.2 of slack for agents squeezing past each other.
    EXPECT_GT(closest, 0.6f) << "two agents of radius 0.4 overlapped";
    EXPECT_NEAR(At(east).y, 0.0f, 0.15f) << "agents stand on the ground";
}

// Past the crowd's first size, and again past twice that, every agent still walks: the crowd
// grows instead of leaving anyone out, and those already walking go on where they were going.
TEST_F(Nav, ACrowdGrowsToHoldEveryAgent) {
    LogCapture log;
    Stage(Vec3(0), false)->AddComponent<NavMeshSurface>();
    GameObject* post = scene.CreateGameObject("Post");
    post->GetTransform().SetPosition(Vec3(8, 0, 8));
    post->AddComponent<NavObstacle>()->SetRadius(0.5f);
    std::vector<NavAgent*> agents;
    // Five more than twice the first size, so one doubling would not be enough room.
    const int count = 2 * DetourNavWorld::INITIAL_CROWD + 5;
    for (int i = 0; i < count; ++i) {
        // Rows of 19, one unit apart, starting at the corner of the floor: agent 20 gets column 1
        // of row 1, at (-8.5, 0, -8.5).
        const Vec3 at(-9.5f + float(i % 19), 0, -9.5f + float(i / 19));
        agents.push_back(Agent("Agent" + std::to_string(i), at, at + Vec3(0, 0, 4)));
        if (i == DetourNavWorld::INITIAL_CROWD) Steps(5);   // some are on their way when it grows
    }
    Steps(60);
    for (NavAgent* agent : agents) {
        ASSERT_TRUE(agent->IsOnNavMesh()) << agent->GetGameObject().Name() << " was left out";
    }
    // It started at z = -9.5, so this asks for at least half a unit of progress.
    EXPECT_GT(At(agents.front()).z, -9.0f) << "the first agent walks on after the crowd grew";
    EXPECT_GT(At(agents.back()).z, -9.5f + float((count - 1) / 19) + 0.5f) << "the last agent walks";
    EXPECT_EQ(post->GetTransform().Position(), Vec3(8, 0, 8)) << "the obstacle still stands where it was put";
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(Nav, AgentsSteerAroundAnEnabledObstacle) {
    Stage(Vec3(0), false)->AddComponent<NavMeshSurface>();
    GameObject* post = scene.CreateGameObject("Post");
    // Six units off the runner's straight line along z = 0, so the path is clear when it sets off.
    post->GetTransform().SetPosition(Vec3(0, 0, 6));
    NavObstacle* obstacle = post->AddComponent<NavObstacle>();
    obstacle->SetRadius(0.6f);
    NavAgent* runner = Agent("Runner", Vec3(-4, 0, 0), Vec3(4, 0, 0));
    Steps(5);
    post->GetTransform().SetPosition(Vec3(0));   // it steps into the way
    float closest = 100.0f;
    for (int i = 0; i < 600; ++i) {
        Steps(1);
        closest = std::min(closest, Flat(At(runner), post->GetTransform().Position()));
    }
    EXPECT_LT(Flat(At(runner), Vec3(4, 0, 0)), 0.3f);
    // The radii, 0.4 and 0.6, add up to 1.0; again 0.2 of slack is allowed. The obstacle does not
    // move during the loop, so this is the true closest approach at step ends.
    EXPECT_GT(closest, 0.8f) << "it went through the obstacle";
    EXPECT_EQ(post->GetTransform().Position(), Vec3(0)) << "the obstacle is not pushed aside";
}

TEST_F(Nav, DisabledAgentStopsWhereItIsAndGoesOnWhenEnabled) {
    Stage(Vec3(0), false)->AddComponent<NavMeshSurface>();
    NavAgent* agent = Agent("Walker", Vec3(-6, 0, 0), Vec3(6, 0, 0));
    agent->SetStoppingDistance(0.5f);
    Steps(60);
    const Vec3 stopped = At(agent);
    EXPECT_GT(stopped.x, -5.0f) << "it set off";
    agent->SetEnabled(false);
    Steps(60);
    // Exact equality on purpose: a disabled agent must not be moved at all, not even by a rounding
    // error.
    EXPECT_EQ(At(agent), stopped);
    EXPECT_EQ(agent->Velocity(), Vec3(0));
    agent->SetEnabled(true);
    Steps(400);
    // Accepts a halt between 0.25 and 0.75 from the destination, so reaching the exact point fails
    // as well as stopping far short.
    EXPECT_NEAR(Flat(At(agent), Vec3(6, 0, 0)), 0.5f, 0.25f) << "it stops at its stopping distance";
}

TEST_F(Nav, OneBakeServesEveryCloneAtItsOffset) {
    GameObject* first = Stage(Vec3(0), false);
    GameObject* second = Stage(Vec3(0, 0, 30), false);
    const NavMeshHandle bake = Navigation::BakeOnce("Stages/Plain", *first);
    ASSERT_NE(bake, nullptr);
    // The name alone selects the bake: the second root is a different object, yet the same handle
    // comes back.
    EXPECT_EQ(Navigation::BakeOnce("Stages/Plain", *second), bake) << "the clone reuses the template's bake";
    Navigation::AddNavMesh(bake, first->GetTransform().Position());
    // The second floor covers z from 20 to 40 and the first from -10 to 10, which leaves a gap
    // from 10 to 20. The probe at z = 15 is 5 from either edge, beyond its search distance of 1.
    Navigation::AddNavMesh(bake, second->GetTransform().Position());
    Vec3 onMesh;
    EXPECT_TRUE(Navigation::SamplePosition(Vec3(3, 0.5f, 33), 1.0f, onMesh));
    EXPECT_FALSE(Navigation::SamplePosition(Vec3(3, 0.5f, 15), 1.0f, onMesh)) << "the gap between stages";
    NavAgent* agent = Agent("Walker", Vec3(-5, 0, 25), Vec3(5, 0, 35));
    Steps(500);
    EXPECT_LT(Flat(At(agent), Vec3(5, 0, 35)), 0.3f);
}

TEST_F(Nav, SurfacePlacedAfterItWasMadeMovesItsMesh) {
    GameObject* stage = Stage(Vec3(0), false);
    stage->AddComponent<NavMeshSurface>("Stages/Moved");
    // The floor now spans z from 50 to 70. Had the mesh stayed at the origin, an agent walking
    // from 55 to 65 would have nothing under it.
    stage->GetTransform().SetPosition(Vec3(0, 0, 60));   // the level places the clone afterwards
    NavAgent* agent = Agent("Walker", Vec3(0, 0, 55), Vec3(0, 0, 65));
    Steps(400);
    EXPECT_LT(Flat(At(agent), Vec3(0, 0, 65)), 0.3f);
}

TEST_F(Nav, BakeWithoutSourcesIsAnErrorNamingTheRoot) {
    // Must exist before the bake, since it has to be listening when the error is logged.
    LogCapture capture;
    GameObject* empty = scene.CreateGameObject("EmptyStage");
    EXPECT_EQ(Navigation::Bake(*empty), nullptr);
    EXPECT_TRUE(capture.ContainsError("\"EmptyStage\"")) << "the error names what was baked";
}

}  // namespace
