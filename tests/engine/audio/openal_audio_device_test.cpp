// OpenAL reads its configuration once per process, so each case runs in a fresh child process
// (a death test in the thread-safe style re-runs the binary) with the environment it needs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/openal/openal_audio_device.h"
#include "engine/audio/sound_folder.h"
#include "engine/base/log.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Runs the body in a child with this environment; the body returns the failure, or "" when good.
template <class Body>
void InChild(const std::map<std::string, std::string>& environment, Body body) {
    // In this style the child runs the test again from its beginning up to the EXPECT_EXIT, so
    // whatever stands before InChild in a test happens in both processes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Clears both variables first, so that neither the shell nor an earlier case leaves a setting
    // behind that this case did not ask for.
    for (const char* name : {"ALSOFT_DRIVERS", "ALSOFT_CONF"}) unsetenv(name);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    // The body runs in the child, and nothing it changes in memory is seen by the parent. The
    // result therefore travels as the exit code, with the reason on stderr. The body's own device
    // is destroyed when it returns, before std::exit, so its output is closed by then.
    EXPECT_EXIT(
        {
            const std::string failure = body();
            if (!failure.empty()) std::fprintf(stderr, "FAILED: %s\n", failure.c_str());
            std::exit(failure.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// OpenAL plays in real time by itself, so the thread has to sleep as well as tell the device that
// time has passed. A sleep lasts at least as long as asked, so real playback has had the full time
// when this returns.
void Wait(OpenAlAudioDevice& device, float seconds) {
    for (float t = 0.0f; t < seconds; t += FRAME) {
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(FRAME * 1e6f)));
        device.Advance(FRAME, FRAME);
    }
}

// An OpenAL configuration that records the mix, mono 16-bit, into out.wav of a fresh folder.
struct WaveWriter {
    // Each test passes a folder name of its own, so that one recording does not overwrite another.
    explicit WaveWriter(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(folder);
        out = (folder / "out.wav").string();
        conf = (folder / "alsoft.conf").string();
        // Removes the recording of an earlier run; if the child then wrote nothing, the old file
        // could pass for a new one.
        std::filesystem::remove(out);
        // The stream is a temporary that is closed at the end of this statement, so the
        // configuration is complete on disk before a child reads it.
        std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = 48000\n"
                            << "[wave]\nfile = " << out << "\n";
    }
    std::string out, conf;
};

}  // namespace

TEST(OpenAlAudioDevice, WaveWriterHearsAClipThroughTheMixer) {
    const WaveWriter wave("sf-openal-wave");
    InChild({{"ALSOFT_CONF", wave.conf}}, [] {
        std::unique_ptr<OpenAlAudioDevice> device = OpenAlAudioDevice::Open();
        // Open gives back null when there is no device, so this has to be checked before the first
        // call.
        if (!device) return std::string("the wave writer did not open");
        const AudioClip coin = device->LoadClip(SoundFolder::SoundPath("coin"));
        const AudioSource sfx = device->CreateSource(MixerGroup::Sfx);
        device->SetClip(sfx, coin);
        device->Play(sfx);
        if (!device->IsPlaying(sfx)) return std::string("the source is not playing");
        // Longer than the coin, which lasts about half a second, so that the source has ended by
        // itself and the whole clip is in the recording.
        Wait(*device, 0.7f);
        if (device->IsPlaying(sfx)) return std::string("the source still plays after its clip ended");
        return std::string();
    });
    std::string error;
    // Read in the parent after the child has exited, when the file is complete.
    const std::optional<WavFile> heard = WavFile::Read(wave.out, error);
    ASSERT_TRUE(heard) << error;
    // Rate and channel count are those of the written configuration, which shows that the child
    // really used it.
    EXPECT_EQ(heard->sampleRate, 48000);
    EXPECT_EQ(heard->channels, 1);
    EXPECT_GT(heard->Peak(), 4000) << "the coin is heard, at the mix's headroom below its own level";
    // A peak can come from one stray sample; the root mean square takes in the whole recording.
    EXPECT_GT(heard->Rms(), 0.01);
}

TEST(OpenAlAudioDevice, NoSoundDeviceSaysSoOnce) {
    // Leaves OpenAL without a driver to open, whatever the machine has.
    InChild({{"ALSOFT_DRIVERS", "none"}}, [] {
        LogCapture log;
        if (OpenAlAudioDevice::Open()) return std::string("a device opened with no driver");
        // The count comes first: with exactly one line, Lines()[0] below exists.
        if (log.Lines().size() != 1) return "expected one log line, found " + std::to_string(log.Lines().size());
        if (!log.Contains("carrying on without sound")) return "unexpected line: " + log.Lines()[0].text;
        return std::string();
    });
}

TEST(OpenAlAudioDevice, SourcesPauseResumeAndStopWithTheirOneShots) {
    // The null driver needs no sound card and still keeps time, so positions move although nothing
    // is heard.
    InChild({{"ALSOFT_DRIVERS", "null"}}, [] {
        std::unique_ptr<OpenAlAudioDevice> device = OpenAlAudioDevice::Open();
        if (!device) return std::string("the null driver did not open");
        const AudioClip theme = device->LoadClip(SoundFolder::SoundPath("music_theme"));
        const AudioClip click = device->LoadClip(SoundFolder::SoundPath("button_click"));
        const AudioSource music = device->CreateSource(MixerGroup::Music);
        device->SetClip(music, theme);
        // Looping keeps the clip from ending during the waits, so a source that is not playing was
        // paused or stopped.
        device->SetLooping(music, true);
        device->Play(music, 0.1f);
        Wait(*device, 0.05f);
        // Half of the 0.1 s delay has passed: the source already counts as playing, but its
        // position is still at the start.
        if (!device->IsPlaying(music) || device->PlaybackTime(music) != 0.0f) return std::string("the delay was not kept");
        Wait(*device, 0.2f);
        if (device->PlaybackTime(music) <= 0.0f) return std::string("the delayed start never came");
        device->Pause(music);
        if (device->IsPlaying(music)) return std::string("a paused source plays");
        const float held = device->PlaybackTime(music);
        Wait(*device, 0.1f);
        // Compared exactly, because a paused position must not move at all.
        if (device->PlaybackTime(music) != held) return std::string("a paused source moved on");
        device->Resume(music);
        if (!device->IsPlaying(music)) return std::string("resume did not play");
        // More one-shots than the pool holds: the oldest are cut, nothing fails.
        for (size_t i = 0; i < OpenAlAudioDevice::MAX_TRANSIENT_VOICES + 10; ++i) device->PlayOneShot(music, click);
        // Fades in real time over 0.2 s; the wait of 0.3 s leaves room for it to arrive exactly at
        // 0.
        device->TransitionTo({"silent", {0.0f, 0.0f, 0.0f}}, 0.2f, AudioTime::Real);
        Wait(*device, 0.3f);
        if (device->GetMixer().Volume(MixerGroup::Music) != 0.0f) return std::string("the snapshot did not arrive");
        device->Stop(music);
        if (device->IsPlaying(music)) return std::string("stop did not stop");
        return std::string();
    });
}

// A battle's moment: hits, clashes, deaths and coins at their authored volumes, a voice every two
// frames for half a second, as ten soldiers against fourteen make them. Each clip is near full
// scale alone; the mix keeps their sum under it.
TEST(OpenAlAudioDevice, ACrowdOfBattleSoundsStaysUnderFullScale) {
    const WaveWriter wave("sf-openal-crowd");
    InChild({{"ALSOFT_CONF", wave.conf}}, [] {
        std::unique_ptr<OpenAlAudioDevice> device = OpenAlAudioDevice::Open();
        if (!device) return std::string("the wave writer did not open");
        // Played together at their peaks, these four would add up to 3.1 times one clip's full
        // level, so the mix needs real headroom to pass.
        const struct {
            const char* clip;
            float volume;   // as assets/data/sounds.json has it
        } battle[] = {{"body_hit", 0.8f}, {"weapon_clash", 0.7f}, {"death", 0.9f}, {"coin", 0.7f}};
        // Sixteen voices two frames apart take 32 frames, a little over half a second, and use
        // each clip four times. Later sounds begin while earlier ones may still be heard.
        for (int voice = 0; voice < 16; ++voice) {
            const auto& sound = battle[voice % 4];
            device->PlayClipAtPoint(device->LoadClip(SoundFolder::SoundPath(sound.clip)), Vec3(0.0f), sound.volume);
            Wait(*device, 2 * FRAME);
        }
        // Lets the last voices sound into the recording before the device closes.
        Wait(*device, 0.5f);
        return std::string();
    });
    std::string error;
    const std::optional<WavFile> heard = WavFile::Read(wave.out, error);
    ASSERT_TRUE(heard) << error;
    // Without a lower limit a silent recording would pass the check below.
    EXPECT_GT(heard->Peak(), 3000) << "the crowd is heard";
    // Nine tenths of the largest 16-bit sample is 29490, so a mix that is cut off at full scale
    // fails.
    EXPECT_LT(heard->Peak(), 32767 * 9 / 10) << "the sum stays a step under full scale";
}
