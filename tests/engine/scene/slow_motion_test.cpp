// A slowed moment draws more often than it simulates: the game's frames, their length and their
// fixed steps stay exactly those of an unslowed run, only Ticks that merely draw come between
// them; an undrawn run (slow motion off) is not slowed at all.
#include "engine/scene/slow_motion.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Counts what each Tick causes: draws go up once per render call and physicsSteps once per fixed
// step, so the two can be compared with the number of Ticks.
struct Counts final : EngineSystem {
    int draws = 0, physicsSteps = 0;
    void StepPhysics(float) override { ++physicsSteps; }
    void LayoutAndRender() override { ++draws; }
};

struct Frames final : Component {
    std::vector<float> deltas;
    void Update() override { deltas.push_back(Time::DeltaTime()); }
};

// scene is declared first because app is constructed from it.
struct GameRun {
    Scene scene;
    Application app{scene};
    Counts counts;
    Frames* frames;
    GameRun() {
        app.AddSystem(counts);
        frames = scene.CreateGameObject("Frames")->AddComponent<Frames>();
    }
};

// The switch sits on a shared instance, so the destructor turns it off again; the test of the
// undrawn run asserts that it finds it off.
struct SlowMotionOn : ::testing::Test {
    SlowMotionOn() { SlowMotion::Instance().SetEnabled(true); }
    ~SlowMotionOn() override { SlowMotion::Instance().SetEnabled(false); }
};

}  // namespace

TEST_F(SlowMotionOn, TheGameSeesTheSameFramesOnlyMoreDrawsBetweenThem) {
    std::vector<float> plainDeltas;
    int plainSteps = 0;
    {   // one scene's clock at a time
        GameRun plain;
        // The baseline has to run at full speed, so slow motion is off just for these 100 Ticks.
        SlowMotion::Instance().SetEnabled(false);
        for (int i = 0; i < 100; ++i) plain.app.Tick(FRAME);
        SlowMotion::Instance().SetEnabled(true);
        plainDeltas = plain.frames->deltas;
        plainSteps = plain.counts.physicsSteps;
    }

    GameRun slowed;
    SlowMotion::Instance().Play();
    int ticks = 0;
    // Loops on game frames instead of Ticks, because a Tick that only draws does not advance
    // FrameCount and both runs must cover the same 100 frames.
    while (slowed.app.FrameCount() < 100) {
        slowed.app.Tick(FRAME);
        ++ticks;
    }
    // Compares the floats exactly: a frame that differs in its last bit fails.
    EXPECT_EQ(slowed.frames->deltas, plainDeltas) << "every game frame as long as before";
    EXPECT_EQ(slowed.counts.physicsSteps, plainSteps);
    EXPECT_GT(ticks, 100) << "slowed: more Ticks for the same frames";
    EXPECT_LT(ticks, 100 + static_cast<int>(SlowMotion::TOTAL_SECONDS / FRAME)) << "back to full speed within the moment";
    EXPECT_EQ(slowed.counts.draws, ticks) << "every Tick draws";
    EXPECT_FALSE(SlowMotion::Instance().Playing());
}

TEST_F(SlowMotionOn, ItEasesDownAndBackWithinASecond) {
    SlowMotion& slow = SlowMotion::Instance();
    slow.Play();
    float lowest = 1.0f;
    float seconds = 0.0f;
    while (slow.Playing()) {
        lowest = std::min(lowest, slow.Advance(FRAME));
        seconds += FRAME;
    }
    EXPECT_NEAR(lowest, SlowMotion::LOWEST_RATE, 1e-4f);
    // The loop adds whole frames, so the total may overshoot the second by up to one frame.
    EXPECT_LE(seconds, 1.0f + FRAME);
    EXPECT_EQ(slow.Rate(), 1.0f);
    EXPECT_EQ(slow.Depth(), 0.0f);
}

TEST(SlowMotion, AnUndrawnRunIsNeverSlowed) {
    ASSERT_FALSE(SlowMotion::Instance().Enabled());
    SlowMotion::Instance().Play();
    GameRun run;
    for (int i = 0; i < 30; ++i) run.app.Tick(FRAME);
    // Play was called while slow motion was disabled, so 30 Ticks must still give 30 game frames.
    EXPECT_EQ(run.app.FrameCount(), 30u);
    EXPECT_FLOAT_EQ(run.app.PresentedDeltaTime(), FRAME);
}
