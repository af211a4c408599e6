/*
 * Checks how a single PatternMovement animates a transform and how a Pattern chains several of
 * them on one object. The expected numbers rest on a fixture frame of a quarter second, so a
 * one-second slide over four units advances one unit a frame. Single-movement tests add the
 * component and start it themselves, while pattern tests have Build assemble the object and then
 * watch which movement is playing as frames go by.
 */
#include "toolkit/gameplay/pattern.h"

#include <utility>
#include <vector>

#include "tests/toolkit/gameplay/tween_fixture.h"
#include "toolkit/gameplay/pattern_movement.h"

using QVGameplay::Pattern;
using QVGameplay::PatternMovement;
using Type = PatternMovement::TYPE;

namespace {

// The shared four-unit run along x. Callers change the type, loops or end afterwards, so the
// expected numbers in many tests depend on these values.
PatternMovement::Def Slide(float duration) {
    PatternMovement::Def def;
    def.type = Type::POSITION;
    def.initial = Vec3(0);
    def.end = Vec3(4, 0, 0);
    def.duration = duration;
    return def;
}

using Pass = std::pair<int, bool>;   // which movement plays, and whether backwards

struct PatternTest : TweenFixture {
    // A pattern object built as a template would be, so every component wakes with its settings.
    GameObject* Build(const Pattern::Def& pattern, const std::vector<PatternMovement::Def>& movements) {
        return scene.Instantiate([&](Scene& s, Transform*) {
            GameObject* object = s.CreateGameObject("Dancer");
            // The order of this vector becomes the index that Passes and Current() are checked
            // against, so the movements must be added in the order they are meant to play.
            for (const PatternMovement::Def& def : movements) object->AddComponent<PatternMovement>(def);
            object->AddComponent<Pattern>(pattern);
            return object;
        });
    }

    // The passes played over some frames, each noted when it begins.
    static std::vector<Pass> Passes(TweenFixture& fixture, GameObject& object, int frames) {
        std::vector<Pass> passes;
        const std::vector<PatternMovement*> movements = object.GetComponents<PatternMovement>();
        // Index -1 matches no movement, so the first one seen playing is noted too.
        Pass last{-1, false};
        for (int frame = 0; frame < frames; ++frame) {
            // The state is sampled after the frame has run, so a pass that begins on the frame
            // where another ends is noted on that same frame.
            fixture.Frame();
            for (size_t i = 0; i < movements.size(); ++i) {
                if (!movements[i]->IsPlaying()) continue;
                const Pass now{static_cast<int>(i), movements[i]->IsPlayingReversed()};
                // A pass is recognised by a change of index or direction. A movement that
                // restarted in the same direction straight after itself would not be noted again.
                if (now != last) passes.push_back(now);
                last = now;
            }
        }
        return passes;
    }
};

}  // namespace

TEST_F(PatternTest, PingPongMovementWithTwoLoopsPlaysThreePassesAndCallsBackOnce) {
    PatternMovement::Def def = Slide(1.0f);
    // Loops count the passes after the first, so 2 gives three passes: out, back and out again.
    def.loops = 2;
    def.pingpong = true;
    auto* movement = mover->AddComponent<PatternMovement>(def);
    std::vector<float> leftOvers;
    movement->Play([&leftOvers](float leftOver) { leftOvers.push_back(leftOver); });
    // Three passes of four frames. The list starts at 1, not 0, because each position is read
    // after its frame has moved the object.
    const float expected[] = {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4};
    for (float x : expected) {
        Frame();
        EXPECT_FLOAT_EQ(mover->GetTransform().LocalPosition().x, x);
    }
    // Twelve quarter-second frames make exactly the 3 seconds that the passes take, so no time is
    // left over to report.
    EXPECT_EQ(leftOvers, std::vector<float>{0.0f});
    EXPECT_FALSE(movement->IsPlaying());
    // One frame past the end shows that a finished movement does not call back a second time.
    Frame();
    EXPECT_EQ(leftOvers.size(), 1u);
}

TEST_F(PatternTest, EachMovementKindWritesItsOwnPropertyHalfwayThroughAPass) {
    struct Case { const char* what; Type type; bool backwards; Vec3 half; };
    // Forward rows are read after two frames, half of the pass: 4 becomes 2 and 90 degrees becomes
    // 45. The backwards row is read after one frame, a quarter of the way back from 4, hence 3.
    const Case cases[] = {
        {"position", Type::POSITION, false, Vec3(2, 0, 0)},
        {"scale", Type::SCALE, false, Vec3(2, 0, 0)},
        {"rotation in degrees", Type::ROTATION, false, Vec3(0, 45, 0)},
        {"played backwards from the end", Type::POSITION, true, Vec3(3, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* target = scene.CreateGameObject("target");
        PatternMovement::Def def = Slide(1.0f);
        def.type = c.type;
        if (c.type == Type::ROTATION) def.end = Vec3(0, 90, 0);
        auto* movement = target->AddComponent<PatternMovement>(def);
        if (c.backwards) {
            // One frame is enough to tell the direction, as a forward pass would stand at 1. After
            // two frames both directions would stand at 2.
            movement->PlayBackwards();
            Frame();
        } else {
            movement->Play();
            Frame();
            Frame();
        }
        const Transform& t = target->GetTransform();
        switch (c.type) {
            case Type::POSITION: EXPECT_FLOAT_EQ(t.LocalPosition().x, c.half.x); break;
            case Type::SCALE: EXPECT_EQ(t.LocalScale(), c.half); break;
            case Type::ROTATION:
                // The angle between the two rotations is compared, so rounding in their components
                // does not matter.
                EXPECT_NEAR(Rotation::Angle(t.LocalRotation(), Rotation::Euler(c.half)), 0.0f, 1e-2f);
                break;
            default: break;
        }
        movement->Stop(true);
        // Stopping with true goes back to the movement's initial value, even when it was played
        // backwards and so began at the end value.
        EXPECT_EQ(c.type == Type::SCALE ? t.LocalScale() : t.LocalPosition(), Vec3(0)) << "reset to the start";
    }
}

TEST_F(PatternTest, SplineMovementRunsAlongTheSplineFacingItsWay) {
    // The spline keeps its default shape, whose halfway point is expected at x 2.5. It sits on
    // another object than the rider, so the movement follows a spline it is handed.
    auto* spline = mover->AddComponent<QVGameplay::Spline>();
    GameObject* rider = scene.CreateGameObject("rider");
    PatternMovement::Def def;
    def.type = Type::SPLINE;
    def.duration = 1.0f;
    def.spline = spline;
    def.orientateToSplineDirection = true;
    auto* movement = rider->AddComponent<PatternMovement>(def);
    movement->Play();
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(rider->GetTransform().Position().x, 2.5f);
    const Vec3 forward = rider->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
}

TEST_F(PatternTest, MovementsOfNoDurationOrWithoutTheirSplineAreRefused) {
    struct Case { const char* what; Type type; float duration; const char* message; };
    const Case cases[] = {
        {"duration 0", Type::POSITION, 0.0f, "duration 0 refused"},
        {"negative duration", Type::DELAY, -1.0f, "duration -1 refused"},
        {"a spline run with no spline", Type::SPLINE, 1.0f, "without a spline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture for each case keeps an earlier case's message from satisfying this one.
        LogCapture log;
        PatternMovement::Def def = Slide(c.duration);
        def.type = c.type;
        GameObject* target = scene.CreateGameObject("Stuck");
        auto* movement = target->AddComponent<PatternMovement>(def);
        int calls = 0;
        // A refused Play drops its callback instead of calling it at once, so a caller must not
        // wait on it to go on.
        movement->Play([&calls](float) { ++calls; });
        EXPECT_FALSE(movement->IsPlaying());
        EXPECT_TRUE(log.ContainsError("PatternMovement on \"Stuck\""));
        EXPECT_TRUE(log.ContainsError(c.message));
        Frame();
        EXPECT_EQ(target->GetTransform().LocalPosition(), Vec3(0));
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(PatternTest, PingPongPatternPlaysEachEndMovementTwiceAtATurn) {
    Pattern::Def pattern;
    pattern.pingpong = true;
    GameObject* dancer = Build(pattern, {Slide(1.0f), Slide(1.0f), Slide(1.0f)});
    const std::vector<Pass> expected = {{0, false}, {1, false}, {2, false}, {2, true}, {1, true},
                                        {0, true},  {0, false}, {1, false}, {2, false}};
    // Four frames a pass, each pass beginning on the frame the last one ends.
    EXPECT_EQ(Passes(*this, *dancer, 4 * 8), expected);
}

TEST_F(PatternTest, PlainPatternStartsAgainAfterItsLastMovement) {
    GameObject* dancer = Build({}, {Slide(1.0f), Slide(1.0f), Slide(1.0f)});
    const std::vector<Pass> expected = {{0, false}, {1, false}, {2, false}, {0, false}, {1, false}};
    EXPECT_EQ(Passes(*this, *dancer, 4 * 4), expected);
}

TEST_F(PatternTest, TimeOffsetSkipsWholeMovementsAndZeroDurationOnesAreSteppedOver) {
    struct Case { const char* what; float offset; std::vector<float> durations; int first; float x; };
    // Offset 1.5 uses up the first movement's second and enters the next at 0.5, where x is 2; the
    // frame then played makes it 3. Offset -0.5 enters movement 0 half a second before its end,
    // also at x 2, and reaches 3 the same way.
    const Case cases[] = {
        {"an offset of 1.5 starts halfway into the second", 1.5f, {1, 1, 1}, 1, 3.0f},
        {"a movement of no duration is stepped over", 0.0f, {0, 1, 1}, 1, 1.0f},
        {"a negative offset is taken from the end of the pass", -0.5f, {1, 1}, 0, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pattern::Def pattern;
        pattern.timeOffset = c.offset;
        std::vector<PatternMovement::Def> movements;
        for (float d : c.durations) movements.push_back(Slide(d));
        GameObject* dancer = Build(pattern, movements);
        Frame();
        EXPECT_EQ(dancer->GetComponent<Pattern>()->Current(), c.first);
        EXPECT_FLOAT_EQ(dancer->GetTransform().LocalPosition().x, c.x);
        // The dancer is removed so that its pattern does not go on playing through the later
        // cases.
        scene.Destroy(dancer);
    }
}

TEST_F(PatternTest, PatternOfNoDurationIsRefusedRatherThanSteppedForEver) {
    LogCapture log;
    // Movements of no duration are stepped over without using time, so a pattern holding nothing
    // else would never reach one to stop at.
    GameObject* dancer = Build({}, {Slide(0.0f), Slide(0.0f)});
    Frame();
    EXPECT_TRUE(log.ContainsError("Pattern on \"Dancer\": none of its 2 movements has a duration above 0"));
    for (PatternMovement* movement : dancer->GetComponents<PatternMovement>()) EXPECT_FALSE(movement->IsPlaying());
}

TEST_F(PatternTest, PatternTakesOverItsMovementsOwnLoopsAndStart) {
    PatternMovement::Def def = Slide(1.0f);
    def.loops = 5;
    def.playAtStart = true;
    def.pingpong = true;
    Pattern::Def pattern;
    // With the pattern's own start off, a movement seen playing after the first frame could only
    // have been started by its own playAtStart.
    pattern.playOnStart = false;
    GameObject* dancer = Build(pattern, {def});
    auto* movement = dancer->GetComponent<PatternMovement>();
    // Zero loops means a single pass, after which the pattern can go on to its next movement.
    EXPECT_EQ(movement->Loops(), 0);
    EXPECT_FALSE(movement->PlayAtStart());
    Frame();
    EXPECT_FALSE(movement->IsPlaying()) << "the pattern decides when it plays";
    dancer->GetComponent<Pattern>()->PlayPattern();
    EXPECT_TRUE(movement->IsPlaying());
    dancer->GetComponent<Pattern>()->StopPattern();
    EXPECT_FALSE(movement->IsPlaying());
}
