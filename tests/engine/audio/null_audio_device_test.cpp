/*
 * Checks the bookkeeping of NullAudioDevice: which plays it records, with what volume, gain and
 * pitch, and how long a source counts as busy. Sources and clips are handles that are passed back
 * to the device for each call. Time moves only when Advance is called, with game and real time
 * given apart, so the tests choose every frame. The last test lets an Application make those calls
 * as one of its systems.
 */
#include <gtest/gtest.h>

#include "engine/audio/null/null_audio_device.h"
#include "engine/audio/sound_folder.h"
#include "engine/base/log.h"
#include "engine/scene/application.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The device is declared first because the initialisers of the clips and the source call it.
struct NullDeviceTest : testing::Test {
    NullAudioDevice device;
    AudioClip coin = device.LoadClip(SoundFolder::SoundPath("coin"));
    AudioClip click = device.LoadClip(SoundFolder::SoundPath("button_click"));
    AudioSource sfx = device.CreateSource(MixerGroup::Sfx);

    void Run(float seconds) {
        // Moves in whole frames and may run up to about a frame past the time asked for, so the
        // times used below keep a margin of several frames from a clip's end.
        for (float t = 0.0f; t < seconds; t += FRAME) device.Advance(FRAME, FRAME);
    }
};

}  // namespace

TEST_F(NullDeviceTest, RecordsEveryKindOfPlayWithWhatShapesIt) {
    ASSERT_TRUE(coin);
    device.SetClip(sfx, coin);
    device.SetVolume(sfx, 0.8f);
    device.SetPitch(sfx, 1.5f);
    device.Play(sfx);
    device.PlayOneShot(sfx, click, 0.5f);
    // With no duration the snapshot applies at once, so the plays that follow already see the
    // effects at 0.
    device.TransitionTo({"music only", {1.0f, 1.0f, 0.0f}}, 0.0f);
    device.PlayClipAtPoint(click, Vec3(1, 2, 3), 0.3f, MixerGroup::Master);
    device.PlayOneShot(sfx, click);

    struct Expected { const char* clip; PlayKind kind; MixerGroup group; float volume, gain, pitch; };
    // Volume and gain are recorded apart. The one-shot has the source's 0.8 times its own 0.5,
    // which is 0.4; the clip played at a point has neither the source's volume nor its pitch. Gain
    // is the mixer's at the moment of the play: earlier records keep 1, and the last play is still
    // recorded although it is silent.
    const Expected expected[] = {
        {"coin", PlayKind::Source, MixerGroup::Sfx, 0.8f, 1.0f, 1.5f},
        {"button_click", PlayKind::OneShot, MixerGroup::Sfx, 0.4f, 1.0f, 1.5f},
        {"button_click", PlayKind::AtPoint, MixerGroup::Master, 0.3f, 1.0f, 1.0f},
        {"button_click", PlayKind::OneShot, MixerGroup::Sfx, 0.8f, 0.0f, 1.5f},   // silenced by the snapshot
    };
    // Stops on a wrong count, since the loop indexes the records by the length of the expected
    // list.
    ASSERT_EQ(device.Plays().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const PlayRecord& play = device.Plays()[i];
        EXPECT_EQ(play.clip, expected[i].clip);
        EXPECT_EQ(play.kind, expected[i].kind);
        EXPECT_EQ(play.group, expected[i].group);
        EXPECT_FLOAT_EQ(play.volume, expected[i].volume);
        EXPECT_FLOAT_EQ(play.gain, expected[i].gain);
        EXPECT_FLOAT_EQ(play.pitch, expected[i].pitch);
    }
    EXPECT_EQ(device.Plays()[2].position, Vec3(1, 2, 3));
}

TEST_F(NullDeviceTest, ASourceIsBusyForItsClipsLengthAtItsPitch) {
    device.SetClip(sfx, coin);
    const float length = device.ClipLength(coin);
    // The times in the cases rest on this length of about 0.5 s. At double pitch the clip is over
    // after 0.25 s, so 0.3 s is past it.
    ASSERT_NEAR(length, 0.5f, 0.01f);
    struct Case { const char* what; float pitch; bool looping; float after; bool playing; };
    const Case cases[] = {
        {"just before the end", 1.0f, false, 0.45f, true},
        {"after the end", 1.0f, false, 0.55f, false},
        {"double speed ends at half the time", 2.0f, false, 0.3f, false},
        {"a loop never ends", 1.0f, true, 2.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The source is shared by the cases and keeps its settings, so both are set each time.
        device.SetPitch(sfx, c.pitch);
        device.SetLooping(sfx, c.looping);
        device.Play(sfx);
        Run(c.after);
        EXPECT_EQ(device.IsPlaying(sfx), c.playing);
        if (c.looping) {
            // After 2 s the loop has gone round several times; the position has to wrap and not go
            // on counting.
            EXPECT_LT(device.PlaybackTime(sfx), length);
        }
    }
}

TEST_F(NullDeviceTest, DelayedStartCountsInRealTimeAndHoldsWhilePaused) {
    device.SetClip(sfx, coin);
    device.Play(sfx, 0.5f);
    EXPECT_TRUE(device.IsPlaying(sfx)) << "a delayed source counts as playing";
    // A play is recorded when it starts to sound, not when it is asked for.
    EXPECT_TRUE(device.Plays().empty());
    // The delay of 0.5 s is 30 frames, and 15 of them pass here. The 60 paused frames below would
    // be more than enough to finish it if they counted.
    for (int i = 0; i < 15; ++i) device.Advance(0.0f, FRAME);   // a paused game does not hold sound's clock
    device.Pause(sfx);
    EXPECT_FALSE(device.IsPlaying(sfx));
    for (int i = 0; i < 60; ++i) device.Advance(FRAME, FRAME);
    EXPECT_TRUE(device.Plays().empty()) << "the countdown waits while the source is paused";
    device.Resume(sfx);
    // Fourteen more frames make 29; the single step after them is the thirtieth and starts the
    // clip.
    for (int i = 0; i < 14; ++i) device.Advance(FRAME, FRAME);
    EXPECT_TRUE(device.Plays().empty());
    device.Advance(FRAME, FRAME);
    ASSERT_EQ(device.Plays().size(), 1u);
    // The frame that ends the delay also counts as played time.
    EXPECT_NEAR(device.PlaybackTime(sfx), FRAME, 1e-5f);
}

TEST_F(NullDeviceTest, PauseHoldsThePlaceAndStopForgetsIt) {
    device.SetClip(sfx, coin);
    device.Play(sfx);
    // Well inside the half-second clip, so the pause has a place to hold; the second that follows
    // is longer than the whole clip.
    Run(0.2f);
    device.Pause(sfx);
    const float held = device.PlaybackTime(sfx);
    Run(1.0f);
    EXPECT_FLOAT_EQ(device.PlaybackTime(sfx), held);
    EXPECT_TRUE(device.IsPaused(sfx));
    device.Resume(sfx);
    EXPECT_TRUE(device.IsPlaying(sfx));
    device.Stop(sfx);
    EXPECT_FALSE(device.IsPlaying(sfx));
    EXPECT_FALSE(device.IsPaused(sfx));
    EXPECT_EQ(device.PlaybackTime(sfx), 0.0f);
}

TEST_F(NullDeviceTest, ChangingTheClipStopsTheOldOne) {
    device.SetClip(sfx, coin);
    device.SetLooping(sfx, true);
    device.Play(sfx);
    // The source is looping, so it would never have ended by itself.
    device.SetClip(sfx, click);
    EXPECT_FALSE(device.IsPlaying(sfx));
    device.Play(sfx);
    EXPECT_EQ(device.Plays().back().clip, "button_click");
}

TEST_F(NullDeviceTest, MissingClipsAndDeadSourcesPlayNothing) {
    LogCapture log;
    const AudioClip missing = device.LoadClip("/nonexistent/thunder.wav");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(log.ContainsError("/nonexistent/thunder.wav: cannot open the sound file"));
    // A source that was never given a clip.
    const AudioSource empty = device.CreateSource(MixerGroup::Music);
    device.Play(empty);
    device.PlayOneShot(sfx, missing);
    device.PlayClipAtPoint(missing, Vec3(0.0f));
    // The handle is still held and used below; calls with it have to be accepted and do nothing.
    device.DestroySource(sfx);
    device.SetClip(sfx, coin);
    device.Play(sfx);
    EXPECT_FALSE(device.IsPlaying(empty));
    EXPECT_FALSE(device.IsPlaying(sfx));
    EXPECT_EQ(device.PlayCount(), 0u);
    // The fixture has loaded the same path already, and the equal handle shows that it is found
    // again.
    EXPECT_EQ(device.LoadClip(SoundFolder::SoundPath("coin")), coin) << "a clip is loaded once";
}

TEST(NullDeviceInTheFrame, SnapshotsFollowTheScenesClock) {
    Scene scene;
    Application app(scene);
    NullAudioDevice device;
    app.AddSystem(device);
    device.TransitionTo({"no effects", {1.0f, 1.0f, 0.0f}}, 1.0f, AudioTime::Game);
    // Stops game time while the frames keep their real length, which is what tells the two kinds
    // of fade apart.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) app.Tick(FRAME);
    EXPECT_FLOAT_EQ(device.GetMixer().Volume(MixerGroup::Sfx), 1.0f) << "a paused game holds a game-time fade";
    device.TransitionTo({"no music", {1.0f, 0.0f, 1.0f}}, 1.0f, AudioTime::Real);
    for (int i = 0; i < 30; ++i) app.Tick(FRAME);
    EXPECT_NEAR(device.GetMixer().Volume(MixerGroup::Music), 0.5f, 1e-4f) << "a real-time fade moves while paused";
    Time::SetTimeScale(1.0f);
    // Together with the 30 paused frames this makes 1.5 s of real time, more than the 1 s fade
    // needs.
    for (int i = 0; i < 60; ++i) app.Tick(FRAME);
    EXPECT_FLOAT_EQ(device.GetMixer().Volume(MixerGroup::Music), 0.0f);
    // The device is declared after the application and so is destroyed first; it has to be taken
    // out before that.
    app.RemoveSystem(device);
}
