// What the audio manager plays reaches OpenAL's output: its wave writer records the mix to a file.
// OpenAL reads its configuration once per process, so each case runs in a fresh child process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/openal/openal_audio_device.h"
#include "tests/toolkit/audio/feedback_fixture.h"

namespace {

// Plays the positive chime on the effects channel with the effects switch as given and returns
// what the wave writer heard.
std::optional<WavFile> Heard(bool sfxEnabled, const std::string& name) {
    // A fixed folder: the child runs this test again from the start and must write where we read.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("sf-toolkit-wave-" + name);
    std::filesystem::create_directories(folder);
    const std::string out = (folder / "out.wav").string();
    std::filesystem::remove(out);
    const std::string conf = (folder / "alsoft.conf").string();
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = 48000\n"
                        << "[wave]\nfile = " << out << "\n";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    EXPECT_EXIT(
        {
            std::unique_ptr<OpenAlAudioDevice> device = OpenAlAudioDevice::Open();
            if (!device) std::exit(3);
            {
                FeedbackWorld world(std::move(device));
                QVCore::Lanthorn::Instance().Audio()->SetSFXEnabled(sfxEnabled);
                QVCore::Lanthorn::Instance().Audio()->PlaySFX(world.Sounds().ButtonPositive, 0, true, false, {},
                                                               QVAudio::AudioManager::CHANNEL_SFX, 1.0f);
                for (int frame = 0; frame < 45; ++frame) {
                    std::this_thread::sleep_for(std::chrono::microseconds(16667));
                    world.Tick(FeedbackWorld::FRAME);
                }
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    unsetenv("ALSOFT_CONF");
    std::string error;
    std::optional<WavFile> heard = WavFile::Read(out, error);
    EXPECT_TRUE(heard) << error;
    return heard;
}

}  // namespace

// One death test per case: the child runs its case again from the start.
TEST(AudioManagerThroughOpenAl, APlayedClipIsHeard) {
    const std::optional<WavFile> on = Heard(true, "on");
    ASSERT_TRUE(on);
    EXPECT_GT(on->Peak(), 4000) << "the chime is loud, not silence";
    EXPECT_GT(on->Rms(), 0.01);
}

TEST(AudioManagerThroughOpenAl, TheEffectsSwitchSilencesTheSameClip) {
    const std::optional<WavFile> off = Heard(false, "off");
    ASSERT_TRUE(off);
    EXPECT_LE(off->Peak(), 4) << "the snapshot mutes the effects group (OpenAL's dither aside)";
}
