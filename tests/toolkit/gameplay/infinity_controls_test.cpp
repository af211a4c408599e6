// Drag-to-steer on a real Bullet body driven by queued pointer events through the frame loop:
// which way a drag pushes, that nothing pushes without one, and the optional turn to face the way.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/engine/physics/physics_fixture.h"
#include "toolkit/gameplay/infinity_controls.h"

using QVGameplay::InfinityControls;

namespace {

const Vec2 START{360.0f, 640.0f};

// Holds a craft without gravity, so what the tests read from its velocity comes from the steering.
// Pointer events go through the global input queue and are handled as the app steps.
class InfinityControlsTest : public PhysicsTest {
protected:
    InfinityControlsTest() {
        // Input is a singleton shared by every test in the process. It is reset here and in the
        // destructor so that a press still held at the end of one test cannot steer in the next.
        Input::Instance().Reset();
        app.AddSystem(input);
        body = DynamicBox("Craft", Vec3(0.0f), Vec3(1.0f));
        body->GetComponent<RigidBody>()->SetUseGravity(false);
        controls = body->AddComponent<InfinityControls>();
    }
    ~InfinityControlsTest() override { Input::Instance().Reset(); }

    // One step per event means a press is handled before the move that follows it, as with a real
    // finger, instead of both landing in the same frame.
    void Pointer(PointerPhase phase, const Vec2& position) {
        Input::Instance().Queue({phase, position});
        Steps(1);
    }
    // Presses at START, drags by offset and holds there for a while.
    void DragAndHold(const Vec2& offset) {
        Pointer(PointerPhase::Down, START);
        Pointer(PointerPhase::Move, START + offset);
        Steps(20);
    }
    Vec3 Velocity() const { return body->GetComponent<RigidBody>()->Velocity(); }

    InputSystem input;
    GameObject* body = nullptr;
    InfinityControls* controls = nullptr;
};

TEST_F(InfinityControlsTest, DragPushesAlongItOnTheGround) {
    struct Case { const char* what; Vec2 drag; InfinityControls::Direction direction; Vec3 way; };
    const Case cases[] = {
        {"right steers to +x",           Vec2(100, 0),  InfinityControls::Direction::NON_INVERT, Vec3(1, 0, 0)},
        {"up the screen steers to +z",   Vec2(0, 150),  InfinityControls::Direction::NON_INVERT, Vec3(0, 0, 1)},
        {"down steers to -z",            Vec2(0, -40),  InfinityControls::Direction::NON_INVERT, Vec3(0, 0, -1)},
        {"inverted, left steers to +x",  Vec2(-80, 0),  InfinityControls::Direction::INVERT,     Vec3(1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same body serves all cases, so speed left from the last direction would bend this
        // one's result.
        body->GetComponent<RigidBody>()->SetVelocity(Vec3(0.0f));
        controls->SetDirection(c.direction);
        DragAndHold(c.drag);
        const Vec3 velocity = Velocity();
        // The length must be checked first: normalising a zero velocity would give NaN and hide
        // the real failure, that nothing was pushed.
        ASSERT_GT(glm::length(velocity), 0.01f);
        EXPECT_GT(glm::dot(glm::normalize(velocity), c.way), 0.999f);
        // The release ends this drag, so the next press starts a new one with its own origin.
        Pointer(PointerPhase::Up, START + c.drag);
    }
}

TEST_F(InfinityControlsTest, LongerDragDoesNotPushHarder) {
    DragAndHold(Vec2(20, 0));
    const float shortDrag = Velocity().x;
    Pointer(PointerPhase::Up, START);
    body->GetComponent<RigidBody>()->SetVelocity(Vec3(0.0f));
    DragAndHold(Vec2(300, 0));
    // Both drags are held for the same number of steps from rest, so a push that grew with length
    // would make 300 pixels far faster than 20.
    EXPECT_NEAR(Velocity().x, shortDrag, 1e-4f) << "only the drag's direction counts";
}

TEST_F(InfinityControlsTest, NoDragNoPush) {
    struct Case { const char* what; std::vector<std::pair<PointerPhase, Vec2>> events; };
    // The last case passes through a real offset and returns to START, which leaves a zero-length
    // drag with no direction to normalise.
    const Case cases[] = {
        {"pointer moving without a press", {{PointerPhase::Move, START}, {PointerPhase::Move, START + Vec2(200, 0)}}},
        {"press held without moving",      {{PointerPhase::Down, START}}},
        {"drag back to where it began",    {{PointerPhase::Down, START}, {PointerPhase::Move, START + Vec2(90, 50)},
                                            {PointerPhase::Move, START}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These cases never release the pointer, so the reset is what drops the press held by the
        // one before.
        Input::Instance().Reset();
        body->GetComponent<RigidBody>()->SetVelocity(Vec3(0.0f));
        for (const auto& [phase, position] : c.events) Pointer(phase, position);
        // The starting velocity is measured, not assumed to be zero, because the drag that returns
        // to START may have pushed the body on its way.
        const Vec3 before = Velocity();
        Steps(20);
        EXPECT_EQ(Velocity(), before);
        EXPECT_EQ(controls->GetMoveDirecrtion(), Vec3(0.0f));
    }
}

TEST_F(InfinityControlsTest, ReleaseStopsThePush) {
    DragAndHold(Vec2(0, 100));
    Pointer(PointerPhase::Up, START + Vec2(0, 100));
    // Read after the step that handles the release, so it is the coasting speed that must then
    // hold for 20 more steps.
    const Vec3 coasting = Velocity();
    Steps(20);
    EXPECT_GT(coasting.z, 0.0f);
    EXPECT_NEAR(glm::length(Velocity() - coasting), 0.0f, 1e-5f) << "it coasts, no longer pushed";
}

TEST_F(InfinityControlsTest, TurnsToFaceTheWayWhenAsked) {
    struct Case { const char* what; InfinityControls::Direction direction; Vec3 facing; };
    const Case cases[] = {
        {"faces the drag",                     InfinityControls::Direction::NON_INVERT, Vec3(1, 0, 0)},
        {"inverted, faces the way it is sent", InfinityControls::Direction::INVERT,     Vec3(-1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Turning back to identity, which faces +z, makes each case earn its own turn. Otherwise
        // the second would start from where the first left the body.
        body->GetTransform().SetRotation(Rotation::Identity());
        controls->SetLookAt(true);
        controls->SetDirection(c.direction);
        DragAndHold(Vec2(120, 0));
        // With the same drag to the right, INVERT sends the craft to -x, and it must face that way
        // and not the finger.
        EXPECT_GT(glm::dot(body->GetTransform().Forward(), c.facing), 0.999f);
        Pointer(PointerPhase::Up, START);
    }
}

TEST_F(InfinityControlsTest, StaysFacingItsWayWithoutLookAt) {
    DragAndHold(Vec2(120, 0));
    EXPECT_GT(glm::dot(body->GetTransform().Forward(), Vec3(0, 0, 1)), 0.9999f);
}

}  // namespace
