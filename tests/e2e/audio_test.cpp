/*
 * Starts the real game as a child process and reads its audio state from the JSON it prints, or
 * its error stream. The tests cover the choice of backend, the fall-back when no sound device
 * opens, and the switches at start. Environment variables set here are inherited by the child, so
 * they must be in place before RunGame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/driver_process.h"

using nlohmann::json;

namespace {

// Sets OpenAL's driver list for the games this test starts, and puts the old one back after.
class DriverList {
public:
    explicit DriverList(const char* drivers) {
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv.
        if (const char* old = std::getenv("ALSOFT_DRIVERS")) m_old = old;
        setenv("ALSOFT_DRIVERS", drivers, 1);
    }
    ~DriverList() {
        if (m_old.empty()) {
            unsetenv("ALSOFT_DRIVERS");
        } else {
            setenv("ALSOFT_DRIVERS", m_old.c_str(), 1);
        }
    }

private:
    std::string m_old;
};

// Runs the game headless in a fresh data folder, sends a single state command and returns the
// "audio" part of the answer.
json AudioState(const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args{"--headless", "--drive", "--data-dir", MakeTempDir("sf-audio")};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const ProcessResult r = RunGame(args, "{\"cmd\":\"state\"}\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return json::parse(r.out)["audio"];
}

// Overlapping matches count too, as the search resumes one character further on: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& fragment) {
    size_t n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(AudioBackendChoice, HeadlessDefaultsToTheRecordingNullBackend) {
    const json audio = AudioState({});
    EXPECT_EQ(audio["backend"], "null");
    EXPECT_EQ(audio["play_count"], 0);
    EXPECT_EQ(audio["plays"], json::array());
    EXPECT_EQ(audio["volumes"], (json{{"master", 1.0}, {"music", 1.0}, {"sfx", 1.0}}));
}

TEST(AudioBackendChoice, OpenAlPlaysWhenThereIsADevice) {
    // This "null" is OpenAL's own silent driver, not the game's backend of that name. It lets a
    // device open on machines without sound hardware.
    DriverList drivers("null");
    EXPECT_EQ(AudioState({"--audio", "openal"})["backend"], "openal");
}

TEST(AudioBackendChoice, NoSoundDeviceCarriesOnSilentlyWithOneLogLine) {
    DriverList drivers("none");
    const ProcessResult r = RunGame({"--headless", "--audio", "openal", "--frames", "5", "--data-dir", MakeTempDir("sf-audio")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Count(r.err, "carrying on without sound"), 1u) << r.err;
    EXPECT_EQ(AudioState({"--audio", "openal"})["backend"], "null");
}

// ALSA with a configuration that names no device fails on any machine, and says so itself.
TEST(AudioBackendChoice, AFailedDeviceSaysSoInOurOneLineWithoutTheLibrariesOwnNoise) {
    DriverList drivers("alsa");
    const std::string dir = MakeTempDir("sf-audio");
    const std::string noDevices = dir + "/asound.conf";
    // The temporary stream closes at the end of this statement, so the empty file exists before
    // the game starts.
    std::ofstream(noDevices) << "";
    setenv("ALSA_CONFIG_PATH", noDevices.c_str(), 1);
    // A log level set in the developer's shell could make OpenAL print lines of its own and upset
    // the counts below.
    unsetenv("ALSOFT_LOGLEVEL");
    const ProcessResult r = RunGame({"--headless", "--audio", "openal", "--frames", "5", "--data-dir", dir});
    unsetenv("ALSA_CONFIG_PATH");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Count(r.err, "carrying on without sound"), 1u) << r.err;
    EXPECT_EQ(Count(r.err, "ALSA lib"), 0u) << r.err;
    EXPECT_EQ(Count(r.err, "AL lib"), 0u) << r.err;
}

TEST(AudioAndHapticsStart, AFreshInstallHasEverySwitchOnAndTheMixerInTheAllSnapshot) {
    const std::string dir = MakeTempDir("sf-switches");
    const ProcessResult r = RunGame({"--headless", "--drive", "--data-dir", dir}, "{\"cmd\":\"state\"}\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json state = json::parse(r.out);
    EXPECT_EQ(state["switches"], (json{{"sfx", true}, {"music", true}, {"haptics", true}}));
    EXPECT_EQ(state["audio"]["snapshot"], "all");
    std::filesystem::remove_all(dir);
}

TEST(AudioAndHapticsStart, SwitchesSavedByAnEarlierRunAreAppliedAtStart) {
    // Bucket entries written without compression, as earlier versions may have left them.
    const std::string dir = MakeTempDir("sf-switches");
    // Each entry holds its bucket as JSON text inside the string "s", so the inner objects are raw
    // strings, not nested JSON.
    std::ofstream(dir + "/prefs.json") << json{{"Audio", {{"s", R"({"MUSIC_ENABLED": 0, "SFX_ENABLED": 1})"}}},
                                               {"BUCKET_HAPTIC_MANAGER", {{"s", R"({"haptic_enabled": 0})"}}}}
                                              .dump();
    const ProcessResult r = RunGame({"--headless", "--drive", "--data-dir", dir}, "{\"cmd\":\"state\"}\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json state = json::parse(r.out);
    EXPECT_EQ(state["switches"], (json{{"sfx", true}, {"music", false}, {"haptics", false}}));
    // With music off and effects on, the mixer starts in the "sfx" snapshot and the music volume
    // is 0.
    EXPECT_EQ(state["audio"]["snapshot"], "sfx");
    EXPECT_EQ(state["audio"]["volumes"]["music"], 0.0);
    std::filesystem::remove_all(dir);
}
