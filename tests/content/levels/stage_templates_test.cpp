/*
 * Builds the stage templates in a real scene with Bullet physics and Detour navigation and checks
 * where things stand and where units can walk. The StageWorld fixture supplies the world; Place
 * puts down one stage and runs it until its ground is in place, and Walkable then asks the
 * navigation mesh about single points. Positions are compared in world space, so most tests move
 * the stage away from the origin. Nothing advances by itself: changes to the scene take hold when
 * a test ticks the application.
 */
#include <gtest/gtest.h>

#include "content/levels/plant_templates.h"
#include "content/levels/stage_templates.h"
#include "engine/base/random.h"
#include "engine/nav/detour/detour_nav_world.h"
#include "engine/nav/navigation.h"
#include "engine/physics/bullet/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_scriptable.h"
#include "game/levels/stage_controller.h"
#include "game/levels/vegetation_spawner.h"

namespace {

// A scene with physics and navigation attached. The scene is declared before the application
// because members are built in that order and the application takes it by reference; the systems
// are added in the constructor body, once they exist.
struct StageWorld : testing::Test {
    Scene scene;
    Application app{scene};
    BulletPhysicsWorld physics;
    DetourNavWorld navigation;

    StageWorld() {
        app.AddSystem(physics);
        app.AddSystem(navigation);
        // The bake cache is reached through a static call and outlives the fixture, so it is
        // emptied before and after each test to keep one test's ground out of the next.
        Navigation::ClearBakeCache();
    }
    ~StageWorld() override { Navigation::ClearBakeCache(); }

    // Puts a stage at the given z and returns its controller, or null if the root has none. The
    // stage stays in the scene until the caller destroys it.
    StageController* Place(const std::string& id, float z) {
        GameObject* root = scene.Instantiate(StageTemplates::Builder(id));
        root->GetTransform().SetPosition({0.0f, 0.0f, z});
        // The moved mesh follows at the next fixed step, which a first frame may not have yet.
        app.Tick(1.0f / 60.0f);
        app.Tick(1.0f / 60.0f);
        return root->GetComponent<StageController>();
    }
    // True if the mesh has a point within 0.3 of the given one. A place expected to be blocked
    // must therefore lie further than that from the nearest walkable ground.
    static bool Walkable(const Vec3& point) {
        Vec3 onMesh;
        return Navigation::SamplePosition(point, 0.3f, onMesh);
    }
};

}  // namespace

TEST_F(StageWorld, EveryStageHasItsLinesSpawnPointsAndWalkableGroundWhereverItIsPlaced) {
    for (const std::string& id : StageTemplates::Identifiers()) {
        SCOPED_TRACE(id);
        // Away from the origin, so that a position left in the stage's own space would fail.
        const float z = 60.0f;
        StageController* stage = Place(id, z);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->GetTeamSpawnPos(0).z, z + StageTemplates::FRIENDLY_LINE_Z);
        for (int i = 0; i < LevelScriptable::MAX_SPAWN_POINTS; ++i) {
            Transform* point = stage->EnemySpawnPoint(i);
            ASSERT_NE(point, nullptr) << "spawn point " << i;
            EXPECT_GT(point->Position().z, z + StageTemplates::SAFE_LINE_Z) << "enemies stand beyond the safe line";
            EXPECT_LT(std::abs(point->Position().x), 5.0f);
            EXPECT_TRUE(Walkable(point->Position())) << "spawn point " << i << " is off the walkable ground";
        }
        // Valid indices end at MAX_SPAWN_POINTS - 1; the next one gives null.
        EXPECT_EQ(stage->EnemySpawnPoint(LevelScriptable::MAX_SPAWN_POINTS), nullptr);
        for (int member = 0; member < 10; ++member) {
            EXPECT_TRUE(Walkable(stage->GetUnitPosition(0, member, 10))) << "line place " << member;
        }
        // The stages share one spot, so this one has to go, and a tick has to pass, before the
        // next is placed; otherwise its ground could answer for the next stage's.
        Destroy(&stage->GetGameObject());
        app.Tick(1.0f / 60.0f);
    }
}

// The levels file is checked against these names and this count, so each must hold here: every
// stage a level may list has a template, and a level of the most stages and its castle all stand
// on walkable ground at once.
TEST_F(StageWorld, ALevelOfTheMostStagesTheFileAllowsStandsOnTheGroundWithItsCastle) {
    std::vector<std::string> listed(LevelScriptable::STAGE_IDS.begin(), LevelScriptable::STAGE_IDS.end());
    listed.emplace_back(LevelScriptable::CASTLE_STAGE_ID);
    // Compares the order as well as the names, with the castle last.
    EXPECT_EQ(StageTemplates::Identifiers(), listed);
    constexpr float LENGTH = LevelManager::STAGE_LENGTH;
    // Runs one step past the last ordinary stage, and that extra place takes the castle. The
    // others cycle through the first three names, so stage 4 gets listed[1].
    for (int i = 0; i <= LevelScriptable::MAX_STAGES; ++i) {
        const bool castle = i == LevelScriptable::MAX_STAGES;
        const std::string id = castle ? LevelScriptable::CASTLE_STAGE_ID : listed[static_cast<size_t>(i) % 3];
        scene.Instantiate(StageTemplates::Builder(id))->GetTransform().SetPosition({0.0f, 0.0f, LENGTH * static_cast<float>(i)});
    }
    // Ticked after all the stages are down, so that the ground is tested with the whole level
    // standing.
    app.Tick(1.0f / 60.0f);
    app.Tick(1.0f / 60.0f);
    for (int i = 0; i <= LevelScriptable::MAX_STAGES; ++i) {
        EXPECT_TRUE(Walkable({0.0f, 0.0f, LENGTH * static_cast<float>(i) + StageTemplates::FRIENDLY_LINE_Z})) << "stage " << i;
    }
}

TEST_F(StageWorld, ObstaclesAreLeftOutOfTheWalkableGround) {
    struct Case { const char* id; Vec3 blocked; Vec3 open; };
    // The two points of a row differ just in x, so the obstacle has to make the difference and not
    // the depth along the stage.
    const Case cases[] = {
        {StageTemplates::BRIDGE, {4.0f, 0.0f, 9.2f}, {0.0f, 0.0f, 9.2f}},    // the river beside the bridge, the bridge
        {StageTemplates::FOREST, {-3.2f, 0.0f, 9.5f}, {0.0f, 0.0f, 9.5f}},   // a tree clump, the clearing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        StageController* stage = Place(c.id, 0.0f);
        EXPECT_FALSE(Walkable(c.blocked));
        EXPECT_TRUE(Walkable(c.open));
        Destroy(&stage->GetGameObject());
        app.Tick(1.0f / 60.0f);
    }
}

TEST_F(StageWorld, LinePositionsSpreadEvenlyAcrossTheFriendlyLine) {
    StageController* stage = Place(StageTemplates::BASIC, 30.0f);
    struct Case { int armySize; std::vector<float> xs; };
    // The places divide a width of 10 into armySize + 1 equal gaps: x = -5 + 10 * (member + 1) /
    // (armySize + 1). For 3 members the gap is 2.5, which gives -2.5, 0 and 2.5.
    const Case cases[] = {
        {1, {0.0f}},
        {3, {-2.5f, 0.0f, 2.5f}},
        {5, {-10.0f / 3.0f, -5.0f / 3.0f, 0.0f, 5.0f / 3.0f, 10.0f / 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armySize);
        for (int member = 0; member < c.armySize; ++member) {
            const Vec3 p = stage->GetUnitPosition(0, member, c.armySize);
            EXPECT_NEAR(p.x, c.xs[static_cast<size_t>(member)], 1e-5f);
            EXPECT_EQ(p.z, 30.0f + StageTemplates::FRIENDLY_LINE_Z);
        }
        const Vec3 wrapped = stage->GetUnitPosition(0, c.armySize, c.armySize);
        EXPECT_NEAR(wrapped.x, c.xs[0], 1e-5f) << "a member number past the army wraps to the first place";
    }
}

TEST_F(StageWorld, SafeLineStandsWhereTheTemplatePutsItAlongTheStage) {
    // Earlier stages stay in the scene here, which does no harm to the check because it reads the
    // controller's own number and not the mesh.
    for (const float stageZ : {0.0f, 30.0f, 60.0f}) {
        const StageController* stage = Place(StageTemplates::BASIC, stageZ);
        EXPECT_EQ(stage->SafeLineZ(), stageZ + StageTemplates::SAFE_LINE_Z) << stageZ;
    }
}

TEST_F(StageWorld, VegetationSpawnersScatterThreeToFivePlantsWithinTheirPatch) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeds the shared generator before the spawner runs, so each pass repeats the same
        // scatter.
        Random::InitState(seed);
        GameObject* patch = scene.CreateGameObject("Patch");
        patch->GetTransform().SetPosition({9.0f, 0.0f, 40.0f});
        auto* box = patch->AddComponent<BoxCollider>(Vec3(2.0f, 1.0f, 6.0f), Vec3(5.0f, 0.0f, 0.0f));
        box->SetTrigger(true);
        auto* spawner = patch->AddComponent<VegetationSpawner>();
        spawner->SetVegObjects(PlantTemplates::All());
        spawner->SetBoxCollider(box);
        // The spawner is fully set up before this tick, in which it makes its plants.
        app.Tick(1.0f / 60.0f);

        const std::vector<Transform*>& plants = patch->GetTransform().Children();
        EXPECT_GE(plants.size(), 3u) << "seed " << seed;
        EXPECT_LE(plants.size(), 5u) << "seed " << seed;
        for (Transform* plant : plants) {
            // The limits below are half the box's size of 2 by 6, plus a little for rounding.
            const Vec3 offset = plant->Position() - patch->GetTransform().Position();
            // Around the spawner itself: the box's own centre (5 to the side) is not used.
            EXPECT_LE(std::abs(offset.x), 1.0f + 1e-4f);
            EXPECT_LE(std::abs(offset.z), 3.0f + 1e-4f);
            EXPECT_EQ(offset.y, 0.0f);
            const Vec3 angles = plant->EulerAngles();
            // Plants may turn about the vertical axis but must not tilt.
            EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
            EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
        }
        Destroy(patch);
        app.Tick(1.0f / 60.0f);
    }
}
