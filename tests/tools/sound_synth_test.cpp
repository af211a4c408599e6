/*
 * Checks the sound files that the synth program makes, both as finished sounds and as the result
 * of running the program again. The first tests load files from the sound folder and measure
 * length, loudness and the sample values at their ends. The later ones start the program through
 * the shell and judge it by its exit code and the bytes it writes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/sound_folder.h"
#include "engine/audio/wav_file.h"
#include "tests/support/driver_process.h"

namespace {

// Binary mode keeps line-ending translation from changing the data. A file that cannot be opened
// gives an empty string.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

WavFile Load(const std::string& name) {
    std::string error;
    std::optional<WavFile> wav = WavFile::Read(SoundFolder::SoundPath(name), error);
    // A failed read marks the test as failed but does not stop it; the caller gets a default
    // WavFile, so code that touches samples must check for an empty list first.
    EXPECT_TRUE(wav) << error;
    return wav.value_or(WavFile{});
}

}  // namespace

TEST(SoundSynth, EverySoundIsAudibleMonoCdRateAndUnclipped) {
    struct Case { const char* name; float minSeconds, maxSeconds; };
    const Case cases[] = {
        {"button_click", 0.03f, 0.15f},   {"positive", 0.2f, 0.8f},     {"negative", 0.2f, 0.8f},
        {"weapon_drawn", 0.3f, 1.0f},     {"weapon_clash", 0.3f, 1.0f}, {"body_hit", 0.1f, 0.5f},
        {"brick_knock", 0.1f, 0.4f},
        {"death", 0.4f, 1.5f},            {"coin", 0.2f, 0.8f},         {"castle_explosion", 1.0f, 3.0f},
        {"level_complete", 1.0f, 3.0f},   {"prize_box_key", 0.3f, 1.2f}, {"music_theme", 6.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WavFile wav = Load(c.name);
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_GE(wav.LengthSeconds(), c.minSeconds);
        EXPECT_LE(wav.LengthSeconds(), c.maxSeconds);
        EXPECT_GT(wav.Peak(), 16000) << "loud enough to hear";
        // 32767 is the largest 16-bit sample value, so a peak below it shows that no positive
        // sample sits at the limit.
        EXPECT_LT(wav.Peak(), 32767) << "never clipped";
        EXPECT_GT(wav.Rms(), 0.02);
    }
}

TEST(SoundSynth, OneOffSoundsEndInSilenceAndTheThemeLoopsWithoutAClick) {
    for (const char* name : {"button_click", "coin", "death", "castle_explosion"}) {
        SCOPED_TRACE(name);
        const WavFile wav = Load(name);
        // This has to stop the test, since back() on an empty vector is undefined.
        ASSERT_FALSE(wav.samples.empty());
        EXPECT_EQ(wav.samples.back(), 0) << "a sound cut off mid-wave clicks";
    }
    const WavFile theme = Load("music_theme");
    ASSERT_GT(theme.samples.size(), 2u);
    // Across the loop point the wave should move no more than it does between neighbours inside.
    int largestStep = 0;
    for (size_t i = 1; i < theme.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(theme.samples[i] - theme.samples[i - 1]));
    }
    // A looping player goes from the last sample straight to the first. If the largest inner step
    // were 900, a jump of 901 here would fail.
    EXPECT_LE(std::abs(theme.samples.front() - theme.samples.back()), largestStep);
}

TEST(SoundSynth, TheSameBuildWritesTheSameFiles) {
    // A folder of this run's own: two test runs at once must not write into each other's files.
    const std::filesystem::path folder = std::filesystem::path(MakeTempDir("sf-synth-again")) / "sounds";
    const std::string command = std::string(SF_SOUND_SYNTH) + " " + folder.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        // The file name without its extension is the sound's name, which finds the matching file
        // in the sound folder.
        EXPECT_EQ(Bytes(entry.path()), Bytes(SoundFolder::SoundPath(entry.path().stem().string())));
        ++compared;
    }
    // Without the count, an empty folder would pass the loop unseen. 13 is also the number of
    // sounds in the table of the first test.
    EXPECT_EQ(compared, 13);
}

TEST(SoundSynth, ABadOutputFolderIsAnError) {
    // A plain file stands where a parent folder is needed, so the path below it cannot be created.
    const std::filesystem::path file = std::filesystem::path(MakeTempDir("sf-synth")) / "not-a-folder";
    std::ofstream(file) << "x";
    const std::string command = std::string(SF_SOUND_SYNTH) + " " + file.string() + "/sounds 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}
