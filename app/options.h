// Options: the command line. Parsing never exits or prints; main decides what to do with a result
// so that tests can check every error message. A wrong value names the option and what it expected.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"

// Which sound backend plays: Auto is null in headless runs and OpenAL in a window.
enum class AudioBackendChoice { Auto, Null, OpenAl };

struct Options {
    static constexpr float DEFAULT_FIXED_DT = 1.0f / 60.0f;
    static constexpr int64_t DEFAULT_HEADLESS_FRAMES = 300;   // five seconds at 60 a second
    static constexpr int MIN_BENCH_SOLDIERS = 2;               // one a side
    static constexpr int MAX_BENCH_SOLDIERS = 1000;

    bool headless = false;
    bool drive = false;
    bool lockstep = false;               // --lockstep: a driven window run advances only on commands
    bool autoplay = false;               // --autoplay: the bot plays, headless
    int autoplayLevels = 1;              // --levels N: how many levels the bot plays
    bool autoplayNoUpgrades = false;     // --autoplay-no-upgrades: the bot never buys an upgrade
    std::optional<int64_t> frames;
    std::optional<uint64_t> seed;
    float fixedDt = DEFAULT_FIXED_DT;
    std::string dataDir;                 // empty: the default folder
    std::string assetsDir;               // empty: the assets folder built into the binary
    LogLevel logLevel = LogLevel::Info;
    int windowWidth = 720;               // --window WxH, in window points
    int windowHeight = 1280;
    std::string screenshotPath;          // --screenshot: a PNG of the last frame, then exit
    AudioBackendChoice audio = AudioBackendChoice::Auto;
    bool bench = false;                  // --bench: play the fixed battle and print its timings
    std::optional<int> soldiers;         // --soldiers: the stress battle's soldier count
    std::string replayPath;              // --replay: play this recorded battle again
    std::string clipPath;                // --record: with --replay, an animated PNG of the battle
    bool version = false;
    bool help = false;
};

struct OptionsResult {
    Options options;
    std::string error;                   // empty when the command line was good
};

OptionsResult ParseOptions(const std::vector<std::string>& args);   // args without the program name
std::string UsageText();
// --data-dir, else $XDG_DATA_HOME/strokeforge, else ~/.local/share/strokeforge.
std::string DefaultDataDir();
