// The physics log of the battle benchmark's bare replay: what came, moved and went, step by step,
// and that noting it changes nothing of the simulation.
#include <gtest/gtest.h>

#include <cstring>

#include "bench/replay/bare_replay.h"
#include "engine/physics/joint.h"
#include "physics_fixture.h"

namespace {

// A box swinging on a hinge over the ground, with a second box held out on a child; the child is
// moved now and then, a ray cast down and a box asked about every step.
struct Pendulum {
    // The anchor is relative to the bob: with the bob at (2, 5, 0) the pivot is at (0, 5, 0), so
    // it starts level with the pivot and swings down on an arm of 2. No second body is named, so
    // the joint holds to the world. The held box has no body of its own and becomes part of the
    // bob's compound.
    Pendulum(Scene& scene, GameObject* bob) : bob(bob) {
        HingeJoint* hinge = bob->AddComponent<HingeJoint>();
        hinge->SetAnchor(Vec3(-2, 0, 0));
        hinge->SetAxis(Vec3(0, 0, 1));
        held = scene.CreateGameObject("Held", &bob->GetTransform());
        held->AddComponent<BoxCollider>(Vec3(0.2f));
        held->GetTransform().SetLocalPosition(Vec3(0, 0.5f, 0));
    }
    GameObject* bob;
    GameObject* held;
};

}  // namespace

class RecorderTest : public PhysicsTest {
protected:
    // Runs one frame in a fixed order: the child may move, then comes the step, then the queries.
    // The log puts a move with the step that follows it and a query with the step before it, so
    // changing the order would shift what the tests expect.
    void Frame(int k, const Pendulum& p) {
        // The child moves at k = 5, 15, 25 and so on, which makes two moves in 20 frames, each to
        // a new height: 0.55, then 0.65.
        if (k % 10 == 5) p.held->GetTransform().SetLocalPosition(Vec3(0, 0.5f + 0.01f * static_cast<float>(k), 0));
        Steps(1);
        RaycastHit hit;
        const Vec3 at = p.bob->GetTransform().Position();
        // The results are not used; the calls are made so that the log has a ray and a box to
        // note, each with its own layer mask.
        Physics::Raycast(at, Vec3(0, -1, 0), hit, 20.0f, Layers::MaskOf(Layers::DEFAULT));
        Physics::AnyBoundsInBox(at - 1.0f, at + 1.0f, Layers::ALL);
    }
};

TEST_F(RecorderTest, TheLogNotesWhatCameMovedAndWentAndTheQueriesAfterEachStep) {
    Ground();
    Pendulum pendulum(scene, DynamicBox("Bob", Vec3(2, 5, 0), Vec3(0.3f)));
    PhysicsLog log;
    // The objects are built but not yet stepped, so the first recorded step lists all of them as
    // added.
    physics.Record(&log);
    for (int k = 0; k < 20; ++k) Frame(k, pendulum);
    scene.Destroy(pendulum.bob);   // gone at the frame's end: the next step has it removed
    Steps(2);
    // Recording stops before the log goes out of scope, and the step after it must add nothing: 20
    // frames + 2 steps = 22 entries.
    physics.Record(nullptr);
    Steps(1);

    ASSERT_EQ(log.steps.size(), 22u) << "one a step while recording, none after";
    const PhysicsLog::Step& first = log.steps.front();
    ASSERT_EQ(first.added.size(), 2u) << "the ground and the body";
    // The ground is the other object added, so the rigid flag is enough to find the bob.
    const auto body = std::find_if(first.added.begin(), first.added.end(), [](const auto& o) { return o.rigid; });
    ASSERT_NE(body, first.added.end());
    EXPECT_EQ(body->shapes.size(), 2u) << "the bob's box and the held one, in one compound";
    EXPECT_FLOAT_EQ(body->mass, 1.0f);
    ASSERT_EQ(first.jointsAdded.size(), 1u);
    EXPECT_TRUE(first.jointsAdded[0].hinge);
    EXPECT_EQ(first.jointsAdded[0].bodyB, -1) << "held to the world";
    EXPECT_EQ(first.states.size(), 2u) << "a new object's state, static or not";

    size_t moves = 0;
    // Entry 0 holds the additions and entry 21 the removal, so entries 1 to 20 are the quiet ones.
    // Looking at k - 1 for queries covers entries 0 to 19, the 20 calls of Frame.
    for (size_t k = 1; k < 21; ++k) {
        const PhysicsLog::Step& step = log.steps[k];
        EXPECT_TRUE(step.added.empty() && step.removed.empty());
        ASSERT_EQ(step.states.size(), 1u) << "the body every step; the ground never moved";
        EXPECT_EQ(step.states[0].slot, body->slot);
        ASSERT_EQ(log.steps[k - 1].rays.size(), 1u) << "a ray goes with the step before it";
        EXPECT_EQ(log.steps[k - 1].rays[0].layers, Layers::MaskOf(Layers::DEFAULT));
        ASSERT_EQ(log.steps[k - 1].boxes.size(), 1u) << "so does a box";
        EXPECT_EQ(log.steps[k - 1].boxes[0].layers, Layers::ALL);
        moves += step.childMoves.size();
    }
    EXPECT_EQ(moves, 2u) << "the held box moved twice";
    EXPECT_TRUE(log.steps[20].rays.empty()) << "no ray after the frame the body went";
    const PhysicsLog::Step& last = log.steps.back();
    EXPECT_EQ(last.removed, std::vector<uint32_t>{body->slot});
    EXPECT_EQ(last.jointsRemoved, std::vector<uint32_t>{first.jointsAdded[0].slot});

    EXPECT_EQ(BareReplay::Physics(log).size(), log.steps.size()) << "the replay plays every step";
}

// Bullet fills the place of an object or joint that leaves with its last one: the ones moved
// are the same objects and joints as before, not new ones.
TEST_F(RecorderTest, WhatMovesUpInTheWorldsArraysWhenAnotherLeavesIsStillKnown) {
    // The ground and four bodies, each with a hinge, give the 5 objects and 4 joints expected in
    // the first entry.
    Ground();
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 4; ++i) {
        GameObject* body = DynamicBox("Body", Vec3(3.0f * static_cast<float>(i), 2, 0), Vec3(0.3f));
        HingeJoint* hinge = body->AddComponent<HingeJoint>();
        hinge->SetAnchor(Vec3(0, 0.5f, 0));
        hinge->SetAxis(Vec3(0, 0, 1));
        bodies.push_back(body);
    }
    PhysicsLog log;
    physics.Record(&log);
    Steps(2);
    // A body from the middle is destroyed, so that a later one has to take its place; destroying
    // the last would move nothing.
    scene.Destroy(bodies[1]);
    Steps(3);
    physics.Record(nullptr);

    ASSERT_EQ(log.steps.size(), 5u);
    ASSERT_EQ(log.steps.front().added.size(), 5u);
    ASSERT_EQ(log.steps.front().jointsAdded.size(), 4u);
    // Zero can stand for "not found yet" because the loop starts at entry 1.
    size_t leaving = 0;
    for (size_t k = 1; k < log.steps.size(); ++k) {
        const PhysicsLog::Step& step = log.steps[k];
        EXPECT_TRUE(step.added.empty() && step.jointsAdded.empty()) << "step " << k;
        if (step.removed.empty() && step.jointsRemoved.empty()) continue;
        EXPECT_EQ(leaving, 0u) << "one step notes the leaving";
        leaving = k;
    }
    ASSERT_NE(leaving, 0u);
    const PhysicsLog::Step& after = log.steps[leaving];
    ASSERT_EQ(after.removed.size(), 1u) << "only the body that left";
    EXPECT_EQ(after.jointsRemoved.size(), 1u) << "only its joint";
    EXPECT_EQ(after.states.size(), 3u) << "the bodies left, under their slots";
    for (const PhysicsLog::State& state : after.states) EXPECT_NE(state.slot, after.removed[0]);
}

// Plays the same scene twice in one world, without and with recording, and compares where the two
// bodies end up after 120 frames.
TEST_F(RecorderTest, RecordingLeavesTheSimulationBitForBitTheSame) {
    const auto play = [this](bool record) {
        Ground();
        Pendulum pendulum(scene, DynamicBox("Bob", Vec3(2, 5, 0), Vec3(0.3f)));
        GameObject* dropped = DynamicBox("Dropped", Vec3(0.5f, 3, 0.2f), Vec3(0.5f));
        PhysicsLog log;
        if (record) physics.Record(&log);
        for (int k = 0; k < 120; ++k) Frame(k, pendulum);
        // The log is local to this call, so the world must let go of it before the return.
        physics.Record(nullptr);
        const Vec3 a = pendulum.bob->GetTransform().Position();
        const Vec3 b = dropped->GetTransform().Position();
        // The second run must start from an empty scene, or the first run's ground and boxes would
        // take part in it.
        scene.DestroyAll();
        return std::vector<float>{a.x, a.y, a.z, b.x, b.y, b.z};
    };
    const std::vector<float> plain = play(false);
    const std::vector<float> recorded = play(true);
    // Comparing bytes allows no tolerance: a difference in the last bit of one coordinate fails
    // the test.
    EXPECT_EQ(std::memcmp(plain.data(), recorded.data(), plain.size() * sizeof(float)), 0);
}
