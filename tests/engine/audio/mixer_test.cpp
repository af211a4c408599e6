/*
 * Moves a Mixer between snapshots of group volumes and reads back the volumes, the gains and
 * whether anything changed. A transition starts with TransitionTo and goes forward only in
 * Advance, which is given game and real time separately and uses the one the transition was
 * started with. A new mixer starts with its groups at full volume.
 */
#include <gtest/gtest.h>

#include "engine/audio/mixer.h"

namespace {

// Volumes are listed as master, music, effects.
const MixerSnapshot ALL{"all", {1.0f, 1.0f, 1.0f}};
const MixerSnapshot MUSIC_ONLY{"music", {1.0f, 1.0f, 0.0f}};
const MixerSnapshot NONE{"none", {1.0f, 0.0f, 0.0f}};

}  // namespace

TEST(Mixer, SnapshotsMoveOnTheClockTheyWereGiven) {
    struct Case {
        const char* what;
        AudioTime time;
        float gameDelta, realDelta;   // per frame
        float sfxAfterHalf;           // after 30 frames of a 1 s transition to silent effects
    };
    // Thirty frames make 0.5 s of real time. Slow motion counts half of that, 0.25 s, so the
    // effects have dropped from 1 to 0.75 only.
    const Case cases[] = {
        {"game time, running", AudioTime::Game, 1 / 60.0f, 1 / 60.0f, 0.5f},
        {"game time, paused game holds the volume", AudioTime::Game, 0.0f, 1 / 60.0f, 1.0f},
        {"real time, paused game still fades", AudioTime::Real, 0.0f, 1 / 60.0f, 0.5f},
        {"game time, slow motion is half as far", AudioTime::Game, 0.5f / 60.0f, 1 / 60.0f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer mixer;
        mixer.TransitionTo(MUSIC_ONLY, 1.0f, c.time);
        for (int i = 0; i < 30; ++i) mixer.Advance(c.gameDelta, c.realDelta);
        EXPECT_NEAR(mixer.Volume(MixerGroup::Sfx), c.sfxAfterHalf, 1e-4f);
        EXPECT_FLOAT_EQ(mixer.Volume(MixerGroup::Music), 1.0f);
        // The name is already the target's while the fade is still under way.
        EXPECT_EQ(mixer.SnapshotName(), "music");
    }
}

TEST(Mixer, ArrivesExactlyAndStopsReportingChanges) {
    Mixer mixer;
    mixer.TransitionTo(NONE, 0.25f);
    int changedFrames = 0;
    // The third step reaches 0.3 s, past the 0.25 s duration, and is held at the target. The
    // remaining 57 calls have to return false.
    for (int i = 0; i < 60; ++i) changedFrames += mixer.Advance(0.1f, 0.1f) ? 1 : 0;
    EXPECT_EQ(changedFrames, 3) << "0.1, 0.2, then the last step lands on the target";
    EXPECT_EQ(mixer.Volume(MixerGroup::Music), 0.0f);
    EXPECT_FALSE(mixer.InTransition());
}

TEST(Mixer, InterruptingATransitionStartsFromWhereTheVolumeIs) {
    Mixer mixer;
    mixer.TransitionTo(NONE, 1.0f);
    for (int i = 0; i < 5; ++i) mixer.Advance(0.1f, 0.1f);   // music at 0.5
    mixer.TransitionTo(ALL, 1.0f);
    // A step of no time shows the starting value of the new transition.
    mixer.Advance(0.0f, 0.0f);
    EXPECT_NEAR(mixer.Volume(MixerGroup::Music), 0.5f, 1e-5f) << "no jump when the new transition begins";
    for (int i = 0; i < 5; ++i) mixer.Advance(0.1f, 0.1f);
    // Half-way from 0.5 to 1 is 0.75; a start from the old target 0 would give 0.5.
    EXPECT_NEAR(mixer.Volume(MixerGroup::Music), 0.75f, 1e-5f);
}

TEST(Mixer, ImmediateSnapshotAndMasterScalesTheOthers) {
    Mixer mixer;
    // A duration of 0 applies at once, without an Advance. Music's gain is 0.5 * 0.8 = 0.4, and
    // effects are limited to 1 before master halves them.
    mixer.TransitionTo({"quiet", {0.5f, 0.8f, 2.0f}}, 0.0f);
    EXPECT_FLOAT_EQ(mixer.Gain(MixerGroup::Master), 0.5f);
    EXPECT_FLOAT_EQ(mixer.Gain(MixerGroup::Music), 0.4f);
    EXPECT_FLOAT_EQ(mixer.Gain(MixerGroup::Sfx), 0.5f) << "volumes above 1 are clamped";
}
