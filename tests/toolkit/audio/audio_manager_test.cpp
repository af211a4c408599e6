/*
 * Plays sounds through the started-up game and checks what reaches the device. The tests call
 * either the manager itself or the public entry points above it, then read the recorder's play
 * list for what was started, the device for a source's present volume, pitch and state, and the
 * mixer for which groups are heard. Every test gets its own world, and game time moves only when
 * it calls Tick.
 */
#include <gtest/gtest.h>

#include "core/qorvin.h"
#include "core/save/framework_buckets.h"
#include "engine/base/log.h"
#include "tests/toolkit/audio/feedback_fixture.h"

using QVAudio::AudioManager;

namespace {

struct AudioManagerTest : testing::Test {
    FeedbackWorld world;

    // Looked up on each call, because Restart() shuts the services down and builds them anew; a
    // reference kept from before would not survive it.
    QVCore::Lanthorn::AudioAccess& Access() { return *QVCore::Lanthorn::Instance().Audio(); }
    const Mixer& GetMixer() { return world.Device().GetMixer(); }
    std::vector<PlayRecord> Plays() { return {world.Recorder().Plays().begin(), world.Recorder().Plays().end()}; }
    // -1 is the answer for a key never stored, which keeps it apart from a switch saved as off, 0.
    int Stored(const char* key) { return world.Store().GetIntInternal(key, "", -1); }
};

}  // namespace

TEST_F(AudioManagerTest, AFreshInstallHasBothSwitchesOnAndAChannelPerMixerGroup) {
    EXPECT_TRUE(Access().MusicEnabled());
    EXPECT_TRUE(Access().SFXEnabled());
    EXPECT_EQ(GetMixer().SnapshotName(), "all");
    // Asserted rather than expected, because the loop below follows GetChannel(i) without a null
    // check and a number outside the list answers null.
    ASSERT_EQ(world.Audio().ChannelCount(), 3u);
    const MixerGroup groups[] = {MixerGroup::Master, MixerGroup::Music, MixerGroup::Sfx};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(world.Audio().GetChannel(i)->GetAudioMixerGroup(), groups[i]);
        EXPECT_EQ(world.Audio().GetChannel(i)->GetGameObject().Name(),
                  std::string(MixerGroupName(groups[i])) + " Channel (" + std::to_string(i) + ")");
    }
}

TEST_F(AudioManagerTest, EachSwitchCombinationMovesTheMixerToItsSnapshotAtOnceAndStoresBoth) {
    struct Case { bool music; bool sfx; const char* snapshot; float musicVolume; float sfxVolume; };
    const Case cases[] = {
        {true, true, "all", 1.0f, 1.0f},
        {true, false, "music", 1.0f, 0.0f},
        {false, true, "sfx", 0.0f, 1.0f},
        {false, false, "none", 0.0f, 0.0f},
    };
    // The cases share one world, so the mixer also passes through states between them: from music
    // only to effects only, switching music off first gives "none" and then effects on gives
    // "sfx".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snapshot);
        Access().SetMusicEnabled(c.music);
        Access().SetSFXEnabled(c.sfx);
        EXPECT_EQ(GetMixer().SnapshotName(), c.snapshot);
        EXPECT_FALSE(GetMixer().InTransition());
        EXPECT_EQ(GetMixer().Volume(MixerGroup::Music), c.musicVolume);
        EXPECT_EQ(GetMixer().Volume(MixerGroup::Sfx), c.sfxVolume);
        EXPECT_EQ(GetMixer().Volume(MixerGroup::Master), 1.0f);
        EXPECT_EQ(Stored(QVCore::BucketAudio::MUSIC_ENABLED), c.music ? 1 : 0);
        EXPECT_EQ(Stored(QVCore::BucketAudio::SFX_ENABLED), c.sfx ? 1 : 0);
    }
}

TEST_F(AudioManagerTest, SavedSwitchesComeBackAfterARestartAndUnsavedOnesDoNot) {
    Access().SetMusicEnabled(false);
    QVCore::Qorvin::Save();
    Access().SetSFXEnabled(false);   // never saved: lost with the forced stop
    // The restart brings back only what Save() wrote: music off and effects still on, which is the
    // "sfx" snapshot.
    world.Restart();
    EXPECT_FALSE(Access().MusicEnabled());
    EXPECT_TRUE(Access().SFXEnabled());
    EXPECT_EQ(GetMixer().SnapshotName(), "sfx");
}

TEST_F(AudioManagerTest, ASoundAskedForWhileEffectsAreOffStillPlaysButTheMixerSilencesIt) {
    Access().SetSFXEnabled(false);
    QVCore::Qorvin::PlaySound(QVAudio::AudioSoundList::WEAPON_CLASH);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "weapon_clash");
    // The gain is 0 because of the mixer, while the play itself is still recorded; a manager that
    // skipped the sound would leave the list empty.
    EXPECT_EQ(Plays()[0].gain, 0.0f);
}

TEST_F(AudioManagerTest, ABusyChannelKeepsItsClipUnlessForced) {
    const QVAudio::AudioSoundList& sounds = world.Sounds();
    AudioManager& audio = world.Audio();
    // The theme goes on the effects channel, looping, so that it cannot end by itself and free the
    // channel.
    audio.Play(sounds.MusicMain, AudioManager::CHANNEL_SFX, 0, false, true, {}, 1.0f);
    world.Tick(0.1f);
    audio.Play(sounds.ButtonPositive, AudioManager::CHANNEL_SFX, 0, false, false, {}, 1.0f);
    ASSERT_EQ(Plays().size(), 1u) << "an unforced play on a busy channel is dropped";
    const AudioSource source = audio.GetAudioSourceForChannel(AudioManager::CHANNEL_SFX);
    EXPECT_EQ(world.Device().ClipName(world.Device().Clip(source)), "music_theme");
    EXPECT_TRUE(world.Device().IsPlaying(source));

    audio.Play(sounds.ButtonPositive, AudioManager::CHANNEL_SFX, 0, true, false, {}, 1.5f);
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_EQ(Plays()[1].clip, "positive");
    EXPECT_EQ(Plays()[1].kind, PlayKind::Source);
    EXPECT_EQ(Plays()[1].pitch, 1.5f);
    EXPECT_FALSE(Plays()[1].looping);
    EXPECT_EQ(world.Device().ClipName(world.Device().Clip(source)), "positive");
}

TEST_F(AudioManagerTest, OnlyTheClipThatEndsCallsBackAfterItsLengthInGameTime) {
    const QVAudio::AudioSoundList& sounds = world.Sounds();
    int replaced = 0;
    int ended = 0;
    // The channel is idle, so this unforced play starts; the forced one after it takes the channel
    // over, and this callback must then never run.
    world.Audio().Play(sounds.ButtonNegative, AudioManager::CHANNEL_SFX, 0, false, false, [&] { ++replaced; }, 1.0f);
    world.Audio().Play(sounds.ButtonPositive, AudioManager::CHANNEL_SFX, 0, true, false, [&] { ++ended; }, 1.0f);
    const float length = world.Device().ClipLength(sounds.ButtonPositive.audioClip);
    // Tick rounds up to whole frames, by less than 1/60 s, so stopping 0.05 s early still leaves
    // the clip unfinished. The next 0.1 s then passes its end.
    world.Tick(length - 0.05f);
    EXPECT_EQ(ended, 0);
    world.Tick(0.1f);
    EXPECT_EQ(ended, 1);
    world.Tick(1.0f);
    EXPECT_EQ(replaced, 0);
}

TEST_F(AudioManagerTest, AChannelNumberOutsideTheListPlaysFireAndForgetAtTheOrigin) {
    const QVAudio::AudioClipReference& click = world.Sounds().AutoButton;
    // Only 0, 1 and 2 are channels here: 3 is the first number past the end, and -7 shows that
    // negatives take the same path.
    for (int channel : {AudioManager::CHANNEL_ONESHOT, 3, 99, -7}) {
        SCOPED_TRACE(channel);
        world.Recorder().ClearPlays();
        world.Audio().Play(click, channel, 0, false, true, {}, 2.0f);
        world.Audio().PlayOneShot(click, channel, 0.3f, 2.0f);
        world.Audio().Stop(channel);   // ignored
        ASSERT_EQ(Plays().size(), 2u);
        for (const PlayRecord& play : Plays()) {
            EXPECT_EQ(play.kind, PlayKind::AtPoint);
            EXPECT_EQ(play.clip, "button_click");
            EXPECT_EQ(play.position, Vec3(0.0f));
            EXPECT_EQ(play.pitch, 1.0f) << "pitch, looping and volumes are not applied";
            // Neither the reference's own 0.8 nor the 0.3 asked of PlayOneShot reaches the play.
            EXPECT_EQ(play.volume, 1.0f);
            EXPECT_FALSE(play.looping);
        }
    }
}

TEST_F(AudioManagerTest, AReferenceWithoutAClipPlaysNothingAnywhere) {
    const QVAudio::AudioClipReference none;
    // The three calls cover a channel play, a one-shot and a play outside the channels; the plays
    // are forced so that a busy channel cannot explain the silence.
    world.Audio().Play(none, AudioManager::CHANNEL_SFX, 0, true, false, {}, 1.0f);
    world.Audio().PlayOneShot(none, AudioManager::CHANNEL_SFX, 1.0f, 1.0f);
    world.Audio().Play(none, AudioManager::CHANNEL_ONESHOT, 0, true, false, {}, 1.0f);
    EXPECT_EQ(world.Recorder().PlayCount(), 0u);
}

TEST_F(AudioManagerTest, OneShotsScaleByTheReferenceAndSetTheChannelPitch) {
    const QVAudio::AudioClipReference& click = world.Sounds().AutoButton;   // volume 0.8
    world.Audio().PlayOneShot(click, AudioManager::CHANNEL_SFX, 0.5f, 1.25f);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].kind, PlayKind::OneShot);
    // The reference's 0.8 times the 0.5 asked for.
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.4f);
    EXPECT_EQ(world.Device().Pitch(world.Audio().GetAudioSourceForChannel(AudioManager::CHANNEL_SFX)), 1.25f);
}

TEST_F(AudioManagerTest, ChannelVolumeMovesAtOnceOrLinearlyOverGameTime) {
    const AudioSource sfx = world.Audio().GetAudioSourceForChannel(AudioManager::CHANNEL_SFX);
    QVCore::Qorvin::SetChannelVolumeInTime(AudioManager::CHANNEL_SFX, 0.5f, 0.0f);
    // A duration of 0 needs no Tick: the volume is there when the call returns.
    EXPECT_EQ(world.Device().Volume(sfx), 0.5f);

    Access().SetChannelVolume(AudioManager::CHANNEL_SFX, 1.0f);
    Access().SetChannelVolumeInTime(AudioManager::CHANNEL_SFX, 0.5f, 2.0f);
    world.Tick(1.0f);
    // Halfway through the 2 s fade from 1.0 to 0.5.
    EXPECT_NEAR(world.Device().Volume(sfx), 0.75f, 0.01f);
    Time::SetTimeScale(0.0f);   // a paused game holds the fade
    world.Tick(1.0f);
    EXPECT_NEAR(world.Device().Volume(sfx), 0.75f, 0.01f);
    Time::SetTimeScale(1.0f);
    // One frame beyond the remaining second, so rounding in the summed frame times cannot leave
    // the fade just short.
    world.Tick(1.0f + FeedbackWorld::FRAME);
    EXPECT_EQ(world.Device().Volume(sfx), 0.5f) << "a fade ends on exactly its target";
}

TEST_F(AudioManagerTest, PausingWithAFadeGoesSilentThenPausesAndResumingFadesBackToTheBaseVolume) {
    AudioManager& audio = world.Audio();
    const AudioSource music = audio.GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC);
    audio.Play(world.Sounds().MusicMain, AudioManager::CHANNEL_MUSIC, 0, false, true, {}, 1.0f);   // volume 0.5
    audio.PauseChannel(AudioManager::CHANNEL_MUSIC, 0.5f);
    EXPECT_TRUE(audio.GetChannel(AudioManager::CHANNEL_MUSIC)->GetChannelPaused());
    world.Tick(0.25f);
    // The fade starts at the clip's 0.5, so half of its 0.5 s leaves 0.25. The source is still
    // running; it is paused only once the volume has reached 0.
    EXPECT_NEAR(world.Device().Volume(music), 0.25f, 0.02f);
    EXPECT_FALSE(world.Device().IsPaused(music));
    world.Tick(0.3f);
    EXPECT_EQ(world.Device().Volume(music), 0.0f);
    EXPECT_TRUE(world.Device().IsPaused(music));

    audio.UnpauseChannel(AudioManager::CHANNEL_MUSIC, 0.5f);
    EXPECT_FALSE(audio.GetChannel(AudioManager::CHANNEL_MUSIC)->GetChannelPaused());
    EXPECT_TRUE(world.Device().IsPlaying(music));
    world.Tick(0.6f);
    EXPECT_EQ(world.Device().Volume(music), 1.0f) << "back to the base volume, not the clip's";
}

TEST_F(AudioManagerTest, NamedGameSoundsPlayOnceOnTheEffectsChannel) {
    QVCore::Qorvin::PlaySound(QVAudio::AudioSoundList::WEAPON_CLASH);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].kind, PlayKind::OneShot);
    EXPECT_EQ(Plays()[0].group, MixerGroup::Sfx);
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.7f);

    LogCapture log;
    // Misspelt on purpose: an unknown name is logged and leaves the count at the one play from
    // above.
    QVCore::Qorvin::PlaySound("WeaponClsh");
    EXPECT_TRUE(log.Contains("no sound named \"WeaponClsh\""));
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(AudioManagerTest, AChannelOperationWithABadNumberIsLoggedNotACrash) {
    LogCapture log;
    world.Audio().SetChannelVolumeInTime(5, 0.5f, 1.0f);
    world.Audio().PauseChannel(-1, 0.0f);
    world.Audio().SetLooping(3, true);
    EXPECT_EQ(world.Audio().GetChannel(3), nullptr);
    EXPECT_TRUE(log.Contains("SetChannelVolumeInTime: there is no channel 5"));
    EXPECT_TRUE(log.Contains("PauseChannel: there is no channel -1"));
}

TEST_F(AudioManagerTest, ASoundFromASideOfTheScreenIsPannedThere) {
    // pan is what the caller asks for and heard what the device gets: 1.7 is held to 1.0, while
    // -0.6 passes unchanged.
    struct Case { const char* what; float pan, heard; };
    const Case cases[] = {
        {"centred by default", 0.0f, 0.0f},
        {"from the left", -0.6f, -0.6f},
        {"past the right edge is all right", 1.7f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Recorder().ClearPlays();
        QVCore::Qorvin::PlaySound(QVAudio::AudioSoundList::BODY_HIT, c.pan);
        ASSERT_EQ(Plays().size(), 1u);
        EXPECT_FLOAT_EQ(Plays()[0].pan, c.heard);
    }
}
