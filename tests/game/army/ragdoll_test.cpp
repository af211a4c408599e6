// The fallen soldier's figure and the castle's boss in a real Bullet world: the push topples the
// figure and its joints keep it in one piece; once its fall is over it freezes out of the physics
// world where it lies, however jostled (or, held upright, once still); the boss holds still until
// launched.
#include <gtest/gtest.h>

#include "content/army/palette.h"
#include "content/army/ragdoll_figure.h"
#include "engine/anim/animator.h"
#include "engine/physics/joint.h"
#include "game/army/ragdoll.h"
#include "game/flow/gameplay_events.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

// Gives each test a ground to fall on, and helpers to drop a figure, turn seconds into physics
// steps and ask whether anything of a figure is still simulated.
class RagdollTest : public PhysicsTest {
protected:
    RagdollTest() { Ground(); }

    // The result of Find is dereferenced at once, so the path must exist in the figure. Paths
    // start below the root: the head and arms hang under "Body", while the legs are its siblings.
    Transform& Part(GameObject* figure, const char* path) { return *figure->GetTransform().Find(path); }

    // A soldier's figure pushed over where it fell, as the army leaves it.
    Ragdoll* Fallen(const Vec3& at) {
        GameObject* figure = BuildFallenRagdoll(scene, nullptr, Palette::EnemyStyle());
        figure->GetTransform().SetPosition(at);
        Ragdoll* ragdoll = figure->GetComponent<Ragdoll>();
        Steps(1);
        ragdoll->PushBack();
        return ragdoll;
    }

    // Adding 0.5 before the cast rounds to the nearest step, so a quotient that lands just under a
    // whole number does not lose one. If STEP were 0.02, 0.3 s would give about 15.5 and so 15
    // steps.
    static int StepsIn(float seconds) { return static_cast<int>(seconds / STEP + 0.5f); }

    // One enabled body, collider or joint anywhere in the figure is enough for true, so a false
    // result means that all three kinds are switched off throughout.
    bool InPhysics(GameObject& figure) {
        for (RigidBody* body : figure.GetComponentsInChildren<RigidBody>()) {
            if (body->Enabled()) return true;
        }
        for (Collider* collider : figure.GetComponentsInChildren<Collider>()) {
            if (collider->Enabled()) return true;
        }
        for (Joint* joint : figure.GetComponentsInChildren<Joint>()) {
            if (joint->Enabled()) return true;
        }
        return false;
    }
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
    // The angle is 0 for an upright torso and 90 for one lying flat; 50 leaves room for a torso
    // resting partly on its limbs.
    EXPECT_GT(Mathf::Angle(torso.Up(), Vec3(0, 1, 0)), 50.0f) << "toppled over";
    // The neck is a point in the torso's own space, so the check holds whichever way the torso has
    // rolled.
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

TEST_F(RagdollTest, FallenFigureIsSimulatedWhileFallingThenFrozenWhereItLies) {
    Ragdoll* ragdoll = Fallen({0.0f, 0.0f, 0.0f});
    GameObject& figure = ragdoll->GetGameObject();
    Steps(StepsIn(0.3f));
    EXPECT_GT(glm::length(ragdoll->Hips()->Velocity()), 0.5f) << "a freshly killed soldier is still falling";
    // With the 0.3 s already run, this stops about 0.1 s short of FALL_TIME, the last stretch in
    // which the figure must not have frozen.
    Steps(StepsIn(Ragdoll::FALL_TIME - 0.4f));
    EXPECT_FALSE(ragdoll->IsFrozen()) << "the whole fall is simulated, however soon it lies still";
    EXPECT_TRUE(InPhysics(figure));

    Steps(StepsIn(2.0f));
    ASSERT_TRUE(ragdoll->IsFrozen()) << "at rest on open ground, it freezes soon after its fall";
    EXPECT_FALSE(InPhysics(figure)) << "no body, joint or collider of it is left to the physics step";
    Transform& torso = Part(&figure, "Body");
    const Vec3 lying = torso.Position();
    EXPECT_LT(lying.y, 0.35f) << "frozen lying down";
    RaycastHit hit;
    // Cast straight down from 2 units above the torso: a collider still enabled there would be hit
    // before the ground.
    ASSERT_TRUE(Physics::Raycast(lying + Vec3(0.0f, 2.0f, 0.0f), {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.GetGameObject().Name(), "Ground") << "rays pass through the frozen figure";
    Steps(StepsIn(2.0f));
    // Compared exactly, without a tolerance, because a frozen figure must not drift at all.
    EXPECT_EQ(torso.Position(), lying) << "and it stays exactly where it froze";
}

TEST_F(RagdollTest, JostledFigureFreezesOnceItsFallIsOver) {
    Ragdoll* ragdoll = Fallen({0.0f, 0.0f, 0.0f});
    // The living keep shoving it along the ground, back and forth, so it never comes to rest.
    const auto jostle = [&](float seconds) {
        for (int i = 0; i < StepsIn(seconds); ++i) {
            // The side flips every 25 frames: +x for frames 0 to 24, -x for 25 to 49, and so on.
            const float side = (Time::FrameCount() / 25) % 2 == 0 ? 1.0f : -1.0f;
            const Vec3 v = ragdoll->Hips()->Velocity();
            // Only x is overwritten; y and z keep what physics gave them, so the figure goes on
            // falling while it is shoved.
            ragdoll->Hips()->SetVelocity({side * 1.5f, v.y, v.z});
            Steps(1);
        }
    };
    jostle(Ragdoll::FALL_TIME - 0.2f);
    EXPECT_FALSE(ragdoll->IsFrozen()) << "the fall is simulated, shoves and all";
    EXPECT_TRUE(InPhysics(ragdoll->GetGameObject()));
    // The two calls add up to about 0.4 s past FALL_TIME, with the shoving never interrupted, so
    // stillness cannot be what froze it.
    jostle(0.6f);
    EXPECT_TRUE(ragdoll->IsFrozen()) << "lying on the ground after it, it is not kept awake by the shoves";
}

TEST_F(RagdollTest, FigureThatNeverLiesDownFreezesOnceStill) {
    GameObject* figure = BuildFallenRagdoll(scene, nullptr, Palette::EnemyStyle());
    Ragdoll* ragdoll = figure->GetComponent<Ragdoll>();
    ragdoll->SetAllKinematic(true);   // held upright, as if propped against something
    // Stops 0.3 s before FALL_TIME and REST_TIME have both passed; the 0.6 s below then ends 0.3 s
    // after. An upright figure needs the rest period on top of the fall.
    Steps(StepsIn(Ragdoll::FALL_TIME + Ragdoll::REST_TIME - 0.3f));
    EXPECT_FALSE(ragdoll->IsFrozen()) << "upright, it waits to be still for a while";
    Steps(StepsIn(0.6f));
    EXPECT_TRUE(ragdoll->IsFrozen()) << "and then freezes";
}

TEST_F(RagdollTest, BossStandsStillUntilLaunchedUpwards) {
    GameObject* boss = BuildBossRagdoll(scene, nullptr);
    boss->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});   // up on its castle, with nothing under it
    Steps(100);
    Transform& torso = Part(boss, "Body");
    // The expected height is 3 + 0.644 = 3.644, unchanged after 100 steps with no support.
    EXPECT_NEAR(torso.Position().y, 3.0f + 0.46f * 1.4f, 1e-3f) << "a kinematic boss does not fall";

    boss->GetComponent<Ragdoll>()->Launch({0.0f, 1.0f, 0.0f});
    // The peak is tracked at every step, since the boss may already be on its way down when the 60
    // steps end. It starts from 3.644, so passing 5.5 takes a rise of nearly 2 units.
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
    // A Ref compares equal to nullptr once its object is destroyed, which the checks below rely
    // on; a raw pointer would be left dangling.
    Ref<GameObject> fallen = BuildFallenRagdoll(scene, nullptr, Palette::FriendlyStyle());
    Ref<GameObject> boss = BuildBossRagdoll(scene, nullptr);
    Steps(1);
    GameplayEvents::SendStageStartedEvent(nullptr);
    Steps(1);
    EXPECT_EQ(fallen, nullptr);
    EXPECT_NE(boss, nullptr);
    // The event spared the boss, so it has to be destroyed here before the count of registrations
    // can drop to zero.
    Destroy(boss.Get());
    Steps(1);
    EXPECT_EQ(GameplayEvents::StageStartedEvent.Count(), 0u) << "each figure takes its registration away";
}

}  // namespace
