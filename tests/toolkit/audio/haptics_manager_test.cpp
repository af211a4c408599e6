/*
 * Triggers single pulses and timed bursts, through the manager or the services above it, and
 * counts what the recording back-end was given. Tick moves the time on, and the time scale
 * separates the game clock from the real one. The last test follows the on/off switch through
 * saves and restarts instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/qorvin.h"
#include "core/save/framework_buckets.h"
#include "tests/toolkit/audio/feedback_fixture.h"

using QVHaptics::Haptics::HapticsManager;
using QVHaptics::Haptics::HapticType;

TEST(HapticsManager, SupportNeedsAGigabyteAndABackEndThatCanVibrate) {
    struct Case { const char* what; int64_t memoryMb; bool backEndCan; bool supported; };
    const Case cases[] = {
        {"1023 MB", 1023, true, false},
        {"exactly 1024 MB", 1024, true, true},
        {"plenty of memory, no controller", 8192, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeedbackWorld world;
        // Replaces the back-end the fixture installed, which claims support by default.
        world.Haptics().Initialise(std::make_unique<RecordingHaptics>(world.Pulses(), c.backEndCan), c.memoryMb);
        EXPECT_EQ(QVCore::Lanthorn::Instance().Haptics()->GetSupported(), c.supported);
        EXPECT_TRUE(world.Haptics().Enabled());
        QVCore::Qorvin::TriggerHaptics(HapticType::MEDIUM);
        world.Haptics().TriggerBurst(3, 0.1f, HapticType::HEAVY, false);
        world.Tick(0.5f);
        // One pulse from the single trigger and three from the burst, whose last is due after 2 x
        // 0.1 = 0.2 s, inside the 0.5 s ticked.
        EXPECT_EQ(world.Pulses().size(), c.supported ? 4u : 0u);
    }
}

TEST(HapticsManager, ABurstOfFiveAtPointFifteenEndsWithinThreeQuartersOfASecond) {
    FeedbackWorld world;
    world.Tick(0.1f);
    const double start = GameClock::Current().Time();
    QVCore::Lanthorn::Instance().Haptics()->TriggerBurst(5, 0.15f, HapticType::HEAVY, false);
    world.Tick(0.75f);
    ASSERT_EQ(world.Pulses().size(), 5u);
    for (const Pulse& pulse : world.Pulses()) {
        EXPECT_EQ(pulse.type, static_cast<int>(HapticType::HEAVY));
        // Four gaps of 0.15 s make 0.6; pulses go out on frames, so each gap may run up to one
        // frame over.
        EXPECT_LE(pulse.gameTime - start, 0.6 + 4 * FeedbackWorld::FRAME);
    }
    for (size_t i = 1; i < world.Pulses().size(); ++i) {
        EXPECT_GT(world.Pulses()[i].gameTime, world.Pulses()[i - 1].gameTime) << "one pulse a frame at most";
    }
}

TEST(HapticsManager, AGameTimeBurstWaitsOutAPauseAndARealTimeOneDoesNot) {
    for (bool realTime : {false, true}) {
        SCOPED_TRACE(realTime ? "real time" : "game time");
        FeedbackWorld world;
        world.Haptics().TriggerBurst(5, 0.15f, HapticType::HEAVY, realTime);
        // The first pulse goes out in the call itself, so no Tick is needed before this.
        ASSERT_EQ(world.Pulses().size(), 1u);
        Time::SetTimeScale(0.0f);
        world.Tick(2.0f);
        EXPECT_EQ(world.Pulses().size(), realTime ? 5u : 1u);
        Time::SetTimeScale(1.0f);
        world.Tick(1.0f);
        EXPECT_EQ(world.Pulses().size(), 5u);
    }
}

TEST(HapticsManager, TurningTheSwitchOffSilencesTheRestOfABurst) {
    FeedbackWorld world;
    // Fifty pulses at 0.1 s last about 4.9 s, so plenty are still due when the switch goes off
    // after 0.2 s.
    world.Haptics().TriggerBurst(50, 0.1f, HapticType::LIGHT, false);
    world.Tick(0.2f);
    const size_t before = world.Pulses().size();
    EXPECT_GE(before, 2u);
    QVCore::Lanthorn::Instance().Haptics()->SetEnabled(false);
    world.Tick(2.0f);
    EXPECT_EQ(world.Pulses().size(), before);
}

TEST(HapticsManager, TheSwitchPersistsOnceSavedAndIsLostWithAForcedStopBefore) {
    FeedbackWorld world;
    QVCore::Lanthorn::Instance().Haptics()->SetEnabled(false);
    EXPECT_EQ(world.Store().GetIntInternal(QVCore::BucketHapticManager::HAPTIC_ENABLED, "", -1), 0);
    world.App().SetInBackground(true);   // going to the background saves
    world.App().SetInBackground(false);
    world.Restart();
    EXPECT_FALSE(QVCore::Lanthorn::Instance().Haptics()->GetEnabled());
    QVCore::Qorvin::TriggerHaptics(HapticType::MEDIUM);
    EXPECT_TRUE(world.Pulses().empty());

    QVCore::Lanthorn::Instance().Haptics()->SetEnabled(true);
    world.Restart();   // not saved
    // The "off" saved earlier wins over the "on" set after it.
    EXPECT_FALSE(world.Haptics().Enabled());
}
