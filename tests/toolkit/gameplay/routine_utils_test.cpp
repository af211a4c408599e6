/*
 * Steps the RoutineUtils tweens, delays and rotations frame by frame and checks the value and the
 * finish count after each run. StartRoutine performs the first run at once, and each Frame then
 * resumes the routine with another quarter of a second. The tween kinds share one table of
 * expected numbers by reducing their result to a single float. Fraction, which turns elapsed time
 * into progress, is also tested directly at its edges.
 */
#include "toolkit/gameplay/routine_utils.h"

#include <cmath>
#include <functional>

#include "tests/toolkit/gameplay/tween_fixture.h"

using QVGameplay::Colour;
using QVGameplay::RoutineUtils;

namespace {

// Each tween kind, driven from 0 to 4 along one number so that every kind reads the same table.
struct TweenKind {
    const char* name;
    // Builds a routine that has not started yet. It keeps references to the value and the counter,
    // so both must outlive it. Kinds that move a Transform ignore the value, and the others ignore
    // the Transform.
    std::function<Routine(Transform&, float& value, int& finished, bool clamp)> make;
    // Picks out the one number that runs from 0 to 4, from the Transform or from the value the
    // callbacks filled.
    std::function<float(const Transform&, float value)> read;
};

// An empty curve is passed throughout, which leaves progress linear, so a quarter of a second is
// worth exactly 1 in every kind.
const TweenKind TWEEN_KINDS[] = {
    {"MoveTo",
     [](Transform& t, float&, int& done, bool clamp) {
         return RoutineUtils::MoveTo(t, Vec3(0), Vec3(4, 0, 0), 1.0f, {}, [&done] { ++done; }, clamp);
     },
     [](const Transform& t, float) { return t.Position().x; }},
    {"MoveToLocal",
     [](Transform& t, float&, int& done, bool clamp) {
         return RoutineUtils::MoveToLocal(t, Vec3(0), Vec3(4, 0, 0), 1.0f, {}, [&done] { ++done; }, clamp);
     },
     [](const Transform& t, float) { return t.LocalPosition().x; }},
    {"ScaleTo",
     [](Transform& t, float&, int& done, bool clamp) {
         return RoutineUtils::ScaleTo(t, Vec3(0), Vec3(4, 4, 4), 1.0f, {}, [&done] { ++done; }, clamp);
     },
     [](const Transform& t, float) { return t.LocalScale().y; }},
    {"LerpFloat",
     [](Transform&, float& v, int& done, bool clamp) {
         return RoutineUtils::LerpFloat(
             0.0f, 4.0f, 1.0f, [&v](float x) { v = x; },
             [&v, &done](float end) {
                 // Stores what the finish callback was handed, so the sixth read also checks that
                 // the end value passed to it is the exact target.
                 v = end;
                 ++done;
             },
             {}, clamp);
     },
     [](const Transform&, float v) { return v; }},
    {"LerpVector",
     [](Transform&, float& v, int& done, bool clamp) {
         return RoutineUtils::LerpVector(
             Vec3(0), Vec3(0, 0, 4), 1.0f, [&v](Vec3 x) { v = x.z; }, {},
             [&v, &done](Vec3 end) {
                 v = end.z;
                 ++done;
             },
             clamp);
     },
     [](const Transform&, float v) { return v; }},
    {"LerpColour",
     [](Transform&, float& v, int& done, bool clamp) {
         // The alpha runs to 4 so that the shared table fits. The clamp argument limits progress
         // along the tween, not the colour's channels, so 4 is reached even when clamped.
         return RoutineUtils::LerpColour(
             Colour(1, 1, 1, 0), Colour(1, 1, 1, 4), 1.0f, [&v](Colour c) { v = c.a; }, {},
             [&v, &done](Colour end) {
                 v = end.a;
                 ++done;
             },
             clamp);
     },
     [](const Transform&, float v) { return v; }},
};

}  // namespace

using RoutineUtilsTest = TweenFixture;

// One second at 0.25 s a frame: steps at 0.25, 0.5, 0.75, 1.0, then a fifth step past the end
// (1.25, held at 1.0 when clamping), and the end step with the callback on the sixth run.
TEST_F(RoutineUtilsTest, FractionTweensStepByQuarterSecondsAndLandOnTheSixthRun) {
    struct Case { bool clamp; float values[6]; };
    const Case cases[] = {
        {true, {1, 2, 3, 4, 4, 4}},
        {false, {1, 2, 3, 4, 5, 4}},   // overshoots for one frame, then the end step lands
    };
    for (const TweenKind& kind : TWEEN_KINDS) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + (c.clamp ? " clamped" : " unclamped"));
            GameObject* target = scene.CreateGameObject("target");
            // Starts at a number no run produces, so the first read fails unless the first step
            // has written something.
            float value = -1.0f;
            int finished = 0;
            host->StartRoutine(kind.make(target->GetTransform(), value, finished, c.clamp));
            for (int run = 0; run < 6; ++run) {
                // No frame passes before the first check, because StartRoutine has already taken
                // the step at 0.25.
                if (run > 0) Frame();
                EXPECT_FLOAT_EQ(kind.read(target->GetTransform(), value), c.values[run]) << "run " << run + 1;
                EXPECT_EQ(finished, run == 5 ? 1 : 0) << "run " << run + 1;
            }
            // One frame beyond the end shows that the routine is over and does not call back
            // again.
            Frame();
            EXPECT_EQ(finished, 1) << "the end step runs once";
        }
    }
}

// With clamping, progress is limited after the curve too, so a curve that ends at 2 still gives 1.
// A duration of zero or less counts as finished whatever the elapsed time, which also avoids 0 / 0
// in a frozen frame. The ease curve at a quarter is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
TEST(RoutineUtilsFraction, ClampsAroundTheCurveAndNeverDividesByZero) {
    const Curve overshoot({{0, 0, 0, 0}, {1, 2, 0, 0}});   // eases up to twice the target
    struct Case { const char* what; float delta, duration; Curve curve; bool clamp; float expected; };
    const Case cases[] = {
        {"plain fraction", 0.25f, 1.0f, {}, true, 0.25f},
        {"past the end, clamped", 1.25f, 1.0f, {}, true, 1.0f},
        {"past the end, unclamped", 1.25f, 1.0f, {}, false, 1.25f},
        {"ease curve at the middle", 0.5f, 1.0f, Curve::EaseInOut(0, 0, 1, 1), true, 0.5f},
        {"ease curve at a quarter", 0.25f, 1.0f, Curve::EaseInOut(0, 0, 1, 1), true, 0.15625f},
        {"curve above 1, clamped", 1.0f, 1.0f, overshoot, true, 1.0f},
        {"curve above 1, unclamped", 1.0f, 1.0f, overshoot, false, 2.0f},
        {"duration 0 lands at once", 0.25f, 0.0f, {}, false, 1.0f},
        {"duration 0 in a frozen frame", 0.0f, 0.0f, {}, true, 1.0f},
        {"negative duration", 0.25f, -1.0f, {}, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(RoutineUtils::Fraction(c.delta, c.duration, c.curve, c.clamp), c.expected);
    }
}

TEST_F(RoutineUtilsTest, GameTimeDelayFreezesAtTimeScaleZeroAndRealTimeDelayDoesNot) {
    struct Case { const char* what; bool realTime; bool endsWhileFrozen; };
    const Case cases[] = {{"Delay", false, false}, {"DelayRealTime", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int finished = 0;
        auto done = [&finished] { ++finished; };
        host->StartRoutine(c.realTime ? RoutineUtils::DelayRealTime(0.5f, done) : RoutineUtils::Delay(0.5f, done));
        // Time is frozen only after the routine has started, so the delay is caught part way
        // through. Real time goes on passing with each frame.
        scene.Clock().SetTimeScale(0.0f);
        for (int i = 0; i < 8; ++i) Frame();   // 2 s of real time
        EXPECT_EQ(finished, c.endsWhileFrozen ? 1 : 0);
        scene.Clock().SetTimeScale(1.0f);
        // Two quarter-second frames are enough for the half-second game-time delay. The real-time
        // one has already finished and must stay at a count of 1.
        for (int i = 0; i < 2; ++i) Frame();
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(RoutineUtilsTest, RotateAtTwoTurnsPerSecondReachesTheTargetInHalfASecond) {
    const Quat target = Rotation::Euler(0, 90, 0);
    int finished = 0;
    // The speed is the share of the whole rotation covered per second, whatever its angle. At 2,
    // each quarter-second frame adds 0.5, so the 90 degrees are done in two frames. Unlike the
    // tweens above, the first run writes the starting rotation.
    host->StartRoutine(RoutineUtils::Rotate(mover->GetTransform(), Vec3(0, 90, 0), 2.0f, {}, [&] { ++finished; }));
    EXPECT_NEAR(Rotation::Angle(mover->GetTransform().Rotation(), Rotation::Identity()), 0.0f, 1e-3f)
        << "the first step writes t = 0";
    Frame();
    EXPECT_NEAR(Rotation::Angle(mover->GetTransform().Rotation(), target), 45.0f, 1e-2f);
    EXPECT_EQ(finished, 0);
    Frame();
    EXPECT_NEAR(Rotation::Angle(mover->GetTransform().Rotation(), target), 0.0f, 1e-3f);
    EXPECT_EQ(finished, 1);
}

// The first run already covers a quarter of the way, leaving 67.5 of 90 degrees. The target is
// reached on the fourth run and the callback comes on the fifth, with no separate landing step as
// in the tweens. With duration 0 both happen on the first run.
TEST_F(RoutineUtilsTest, RotateOverTimeEndsOnTheLastRotationItApplied) {
    struct Case { const char* what; float duration; int frames; float angleLeft[5]; };
    const Case cases[] = {
        {"one second", 1.0f, 5, {67.5f, 45.0f, 22.5f, 0.0f, 0.0f}},
        {"duration 0 lands on the target at once", 0.0f, 1, {0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* target = scene.CreateGameObject("spinner");
        int finished = 0;
        host->StartRoutine(RoutineUtils::RotateOverTime(target->GetTransform(), Vec3(0, 90, 0), c.duration, {},
                                                        [&] { ++finished; }));
        for (int run = 0; run < c.frames; ++run) {
            if (run > 0) Frame();
            const Quat now = target->GetTransform().Rotation();
            // A zero duration could turn the blend factor into 0 / 0, and a NaN rotation would
            // make the angle below meaningless.
            ASSERT_FALSE(std::isnan(now.w));
            // A normalised linear blend does not turn at a constant rate: within 1.5 degrees of even.
            EXPECT_NEAR(Rotation::Angle(now, Rotation::Euler(0, 90, 0)), c.angleLeft[run], 1.5f) << "run " << run;
            EXPECT_EQ(finished, run == c.frames - 1 ? 1 : 0) << "run " << run;
        }
    }
}

TEST_F(RoutineUtilsTest, TweenOfADestroyedObjectStopsWithoutItsCallback) {
    int finished = 0;
    host->StartRoutine(RoutineUtils::MoveTo(mover->GetTransform(), Vec3(0), Vec3(1), 1.0f, {}, [&] { ++finished; }));
    scene.Destroy(mover);
    // Two seconds of frames, twice the tween's length, so a routine still alive would have
    // finished by now.
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(finished, 0);
}
