// The castle's watch over its pieces, in a Bullet world at a steady 64 frames a second (a step
// floats add up exactly): when it falls, that it falls once, and what counts as a moved piece;
// then the real castle content, which stands until it is brought down and bursts when it is.
#include <gtest/gtest.h>

#include "content/army/ragdoll_figure.h"
#include "content/castle/castle_template.h"
#include "engine/drive/automation.h"
#include "engine/physics/rigid_body.h"
#include "game/army/ragdoll.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/tags_and_layers.h"
#include "game/levels/castle_controller.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

constexpr float FRAME = 1.0f / 64.0f;
constexpr int FRAMES_TO_TIME_OUT = 384;   // 6 s
constexpr float BRICK_MASS = 2.0f;

struct CastleFixture {
    // Thirty weightless bricks that touch nothing, so a brick stays wherever a test puts it and
    // its velocity shows every impulse it was given.
    CastleFixture() {
        TagsAndLayers::Register();
        scene.Clock().SetFixedDeltaTime(FRAME);
        app.AddSystem(physics);
        Physics::SetGravity(Vec3(0.0f));
        Ref<GameObject> boss = BuildBossRagdoll(scene, nullptr);
        boss->GetTransform().SetPosition({0.0f, 0.0f, 40.0f});
        GameObject* root = scene.CreateGameObject("Castle");
        for (int i = 0; i < 30; ++i) {
            GameObject* brick = scene.CreateGameObject("Brick", &root->GetTransform());
            brick->GetTransform().SetLocalPosition({2.0f * static_cast<float>(i % 6) - 5.0f, 1.0f + 2.0f * static_cast<float>(i / 6), 0.0f});
            brick->AddComponent<BoxCollider>(Vec3(0.5f));
            brick->AddComponent<RigidBody>()->SetMass(BRICK_MASS);
            bricks.push_back(brick);
        }
        castle = root->AddComponent<CastleController>(boss->GetComponent<Ragdoll>());
        castle->Initialise();
        castle->Initialise();   // a second activation must not make it listen twice
        Frames(1);
        GameplayEvents::SendBattleStartEvent();
    }
    ~CastleFixture() { Physics::SetGravity(Vec3(0.0f, -9.81f, 0.0f)); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) app.Tick(FRAME);
    }
    void Knock(int count, float distance) {
        for (int i = 0; i < count; ++i) bricks[i]->GetTransform().Translate({0.0f, 0.0f, distance}, true);
    }

    Scene scene;
    BulletPhysicsWorld physics;
    Application app{scene};
    std::vector<GameObject*> bricks;
    CastleController* castle;
};

TEST(CastleTiming, FallsAtTheTenthFrameAfterEnoughBricksMoveOrAtTheTimeLimit) {
    struct Case { const char* what; int bricks; float distance; int knockAtFrame; int fallsAtFrame; };
    const Case cases[] = {
        {"19 bricks are one short: the time limit brings it down", 19, 2.0f, 3, FRAMES_TO_TIME_OUT},
        {"20 bricks knocked 0.6 in the first second: the next 10th frame", 20, 0.6f, 3, 10},
        {"knocked after frame 10: compared again at frame 20", 20, 0.6f, 11, 20},
        {"exactly 0.5 is not moved", 20, 0.5f, 3, FRAMES_TO_TIME_OUT},
        {"knocked in the last frame: comparison and time limit together", 25, 1.0f, FRAMES_TO_TIME_OUT, FRAMES_TO_TIME_OUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CastleFixture fixture;
        for (int frame = 1; frame <= c.fallsAtFrame; ++frame) {
            if (frame == c.knockAtFrame) fixture.Knock(c.bricks, c.distance);
            fixture.Frames(1);
            ASSERT_EQ(fixture.castle->HasFallen(), frame == c.fallsAtFrame) << "frame " << frame;
        }
        EXPECT_FALSE(fixture.castle->IsChecking());
        fixture.Frames(1);   // the step that carries the explosion's impulses
        // Once: a second end flow would have doubled every brick's kick.
        const float kick = CastleController::EXPLOSION_FORCE / BRICK_MASS;
        for (GameObject* brick : fixture.bricks) {
            ASSERT_NEAR(glm::length(brick->GetComponent<RigidBody>()->Velocity()), kick, 0.01f * kick);
        }
        EXPECT_GT(fixture.castle->BossRagdoll()->Hips()->Velocity().y, 1.0f) << "the boss is launched upwards";
    }
}

TEST(CastleTiming, BricksAwayBeforeTheBattleCountFromWhereTheBattleFoundThem) {
    CastleFixture fixture;
    fixture.Frames(9);
    fixture.Knock(20, 0.3f);
    fixture.Frames(1);
    EXPECT_EQ(fixture.castle->MovedBricks(), 0);
    fixture.Knock(20, 0.3f);   // 0.6 in all
    fixture.Frames(10);
    EXPECT_TRUE(fixture.castle->HasFallen());
}

class CastleContentTest : public PhysicsTest {
protected:
    CastleContentTest() {
        TagsAndLayers::Register();
        Ground();
        castle = BuildCastle(scene, nullptr, {0.0f, 0.0f, 10.0f})->GetComponent<CastleController>();
        castle->Initialise();
    }
    std::vector<Vec3> BrickPositions() {
        std::vector<Vec3> positions;
        for (RigidBody* body : castle->GetGameObject().GetComponentsInChildren<RigidBody>()) {
            positions.push_back(body->GetTransform().Position());
        }
        return positions;
    }
    CastleController* castle;
};

TEST_F(CastleContentTest, StandsStillOnItsLayerUntilBroughtDownThenBursts) {
    Steps(1);
    EXPECT_GE(castle->BrickCount(), 60);
    const int bricksLayer = Layers::NameToLayer(TagsAndLayers::Layers::CASTLE_BRICKS_LAYER);
    for (Collider* collider : castle->GetGameObject().GetComponentsInChildren<Collider>()) {
        ASSERT_EQ(collider->GetGameObject().Layer(), bricksLayer);
    }
    const std::vector<Vec3> start = BrickPositions();
    Steps(150);   // 3 s with nobody near it
    const std::vector<Vec3> settled = BrickPositions();
    // Its first contacts settle the thin columns by a few centimetres; then it sleeps.
    for (size_t i = 0; i < start.size(); ++i) ASSERT_LT(glm::distance(start[i], settled[i]), 0.15f) << "piece " << i;
    Steps(150);
    const std::vector<Vec3> later = BrickPositions();
    for (size_t i = 0; i < start.size(); ++i) ASSERT_LT(glm::distance(settled[i], later[i]), 0.01f) << "piece " << i;
    EXPECT_TRUE(Physics::Raycast({0.0f, 1.0f, 5.0f}, {0, 0, 1}, 10.0f, Layers::MaskOf(bricksLayer)))
        << "a castle attacker's ray finds the wall";

    nlohmann::json state;
    Automation::FillState(state);
    EXPECT_EQ(state["castle"], (nlohmann::json{{"bricks", castle->BrickCount()}, {"moved", 0}, {"fallen", false}}));

    GameplayEvents::SendBattleStartEvent();
    while (!castle->HasFallen()) Steps(1);
    Steps(50);
    Automation::FillState(state);
    EXPECT_EQ(state["castle"]["fallen"], true) << "the driver sees it fall";
    const std::vector<Vec3> burst = BrickPositions();
    int flown = 0;
    for (size_t i = 0; i < start.size(); ++i) flown += glm::distance(settled[i], burst[i]) > 1.5f ? 1 : 0;
    EXPECT_GT(flown, static_cast<int>(start.size()) * 3 / 4) << "the castle bursts apart";
}

}  // namespace
