// The fallen soldier's figure and the castle's boss in a real Bullet world: the push topples the
// figure and its joints keep it in one piece; the boss holds still until launched.
#include <gtest/gtest.h>

#include "content/army/palette.h"
#include "content/army/ragdoll_figure.h"
#include "engine/anim/animator.h"
#include "game/army/ragdoll.h"
#include "game/flow/gameplay_events.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

class RagdollTest : public PhysicsTest {
protected:
    RagdollTest() { Ground(); }

    Transform& Part(GameObject* figure, const char* path) { return *figure->GetTransform().Find(path); }
};

TEST_F(RagdollTest, PushedFigureFallsBackwardsInOnePiece) {
    GameObject* figure = BuildFallenRagdoll(scene, nullptr, Palette::EnemyStyle());
    figure->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    figure->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});   // facing -z, so pushed towards +z
    Ragdoll* ragdoll = figure->GetComponent<Ragdoll>();
    Steps(1);
    ragdoll->PushBack();
    Steps(150);

    Transform& torso = Part(figure, "Body");
    EXPECT_GT(torso.Position().z, 5.5f) << "pushed away from where it faced";
    EXPECT_LT(torso.Position().y, 0.35f) << "lying on the ground, not standing";
    EXPECT_GT(Mathf::Angle(torso.Up(), Vec3(0, 1, 0)), 50.0f) << "toppled over";
    const Vec3 neck = torso.TransformPoint({0.0f, 0.6f, 0.0f});
    EXPECT_LT(glm::length(Part(figure, "Body/Head").Position() - neck), 0.2f) << "the head stays on its neck";
    for (const char* limb : {"Body/LeftArm", "Body/RightArm"}) {
        const Vec3 shoulder = torso.TransformPoint(Part(figure, limb).LocalPosition());
        EXPECT_LT(glm::length(Part(figure, limb).Position() - shoulder), 0.2f) << limb << " stays on its shoulder";
    }
    for (const char* leg : {"LeftLeg", "RightLeg"}) {
        EXPECT_LT(glm::length(Part(figure, leg).Position() - torso.Position()), 0.35f) << leg << " stays at the hips";
    }
}

TEST_F(RagdollTest, BossStandsStillUntilLaunchedUpwards) {
    GameObject* boss = BuildBossRagdoll(scene, nullptr);
    boss->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});   // up on its castle, with nothing under it
    Steps(100);
    Transform& torso = Part(boss, "Body");
    EXPECT_NEAR(torso.Position().y, 3.0f + 0.46f * 1.4f, 1e-3f) << "a kinematic boss does not fall";

    boss->GetComponent<Ragdoll>()->Launch({0.0f, 1.0f, 0.0f});
    float highest = torso.Position().y;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        highest = std::max(highest, torso.Position().y);
    }
    EXPECT_GT(highest, 5.5f) << "launched well above its castle";
    EXPECT_EQ(boss->GetComponent<Animator>(), nullptr) << "its pose is physics' alone once launched";
    Steps(200);
    EXPECT_LT(torso.Position().y, 1.0f) << "and it comes down again";
}

TEST_F(RagdollTest, StageStartClearsFallenFiguresButNotTheBoss) {
    Ref<GameObject> fallen = BuildFallenRagdoll(scene, nullptr, Palette::FriendlyStyle());
    Ref<GameObject> boss = BuildBossRagdoll(scene, nullptr);
    Steps(1);
    GameplayEvents::SendStageStartedEvent(nullptr);
    Steps(1);
    EXPECT_EQ(fallen, nullptr);
    EXPECT_NE(boss, nullptr);
    Destroy(boss.Get());
    Steps(1);
    EXPECT_EQ(GameplayEvents::StageStartedEvent.Count(), 0u) << "each figure takes its registration away";
}

}  // namespace
