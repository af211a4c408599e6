/*
 * Turns the command line into an Options value or a single error message, and supplies the help
 * text and the default save folder. ParseOptions looks each name up in one of two tables, Flags
 * for bare switches and Values for options that carry a value, and the entry found writes into the
 * Options. Rules about combinations run only after the last argument, so the order in which
 * options are typed does not matter to them. The first problem ends the work, and an empty error
 * string means success.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

// Accepts the text only if the whole of it is a number that fits T. "12x" stops before the end, "
// 12" and "+12" do not start with a digit or a minus, and a value too large for T sets the error
// code; each gives nullopt.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> ParseSeconds(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod reads nothing from an empty text and leaves end at its start, which is also its end,
    // so emptiness needs its own test. "inf", "nan" and an overflow such as 1e999 are read in full
    // and stopped by isfinite.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return static_cast<float>(value);
}

// These limits are inclusive, and the error messages are built from them, so a change here reaches
// both the check and its message.
constexpr int MIN_WINDOW_SIDE = 64;
constexpr int MAX_WINDOW_SIDE = 16384;
constexpr int MAX_AUTOPLAY_LEVELS = 100000;

using ValueSetter = std::function<std::string(Options&, const std::string&)>;   // returns an error

// Names listed here never take a value. The entries receive the Options to change as a parameter,
// so one static table serves every call, and giving a flag twice does no harm.
const std::map<std::string, std::function<void(Options&)>>& Flags() {
    static const std::map<std::string, std::function<void(Options&)>> s_flags{
        {"--headless", [](Options& o) { o.headless = true; }},
        {"--drive", [](Options& o) { o.drive = true; }},
        {"--lockstep", [](Options& o) { o.lockstep = true; }},
        {"--autoplay", [](Options& o) { o.autoplay = true; }},
        {"--autoplay-no-upgrades", [](Options& o) { o.autoplayNoUpgrades = true; }},
        {"--bench", [](Options& o) { o.bench = true; }},
        {"--version", [](Options& o) { o.version = true; }},
        {"--help", [](Options& o) { o.help = true; }},
        {"-h", [](Options& o) { o.help = true; }},
    };
    return s_flags;
}

std::string Found(const std::string& value) { return ", found \"" + value + "\""; }

// Each setter checks the text before it writes, so a refused value leaves the Options as they
// were. It returns only the complaint; ParseOptions puts the option's name in front. When an
// option is repeated, the last value wins.
const std::map<std::string, ValueSetter>& Values() {
    static const std::map<std::string, ValueSetter> s_values{
        {"--frames",
         [](Options& o, const std::string& v) -> std::string {
             auto n = ParseWhole<int64_t>(v);
             if (!n || *n < 0) return "expected a whole number of frames (0 or more)" + Found(v);
             // Zero is stored as a given value, which the frame loops tell apart from no --frames
             // at all: with 0 their counted loops run no frame, without it they use their own
             // default.
             o.frames = *n;
             return "";
         }},
        {"--levels",
         [](Options& o, const std::string& v) -> std::string {
             auto n = ParseWhole<int>(v);
             if (!n || *n < 1 || *n > MAX_AUTOPLAY_LEVELS) {
                 return "expected a whole number of levels from 1 to " + std::to_string(MAX_AUTOPLAY_LEVELS) + Found(v);
             }
             o.autoplayLevels = *n;
             return "";
         }},
        {"--seed",
         [](Options& o, const std::string& v) -> std::string {
             // An unsigned parse refuses "-1" instead of wrapping it round to a huge seed.
             auto n = ParseWhole<uint64_t>(v);
             if (!n) return "expected a whole number from 0 to 18446744073709551615" + Found(v);
             o.seed = *n;
             return "";
         }},
        {"--fixed-dt",
         [](Options& o, const std::string& v) -> std::string {
             auto s = ParseSeconds(v);
             // The range is tested on the value already narrowed to float: 1e-50 has become 0 by
             // then and is refused, so a frame time can't end up as zero.
             if (!s || *s <= 0.0f || *s > 1.0f) return "expected seconds per frame, more than 0 and at most 1" + Found(v);
             o.fixedDt = *s;
             return "";
         }},
        {"--data-dir",
         [](Options& o, const std::string& v) -> std::string {
             // "--data-dir=" arrives here as an empty text. An empty string in the Options means
             // "not given", so accepting it would quietly use the default folder. The other path
             // and folder options refuse it for the same reason.
             if (v.empty()) return "expected a folder" + Found(v);
             o.dataDir = v;
             return "";
         }},
        {"--window",
         [](Options& o, const std::string& v) -> std::string {
             // Splits at the first x: "720x1280" gives 720 and 1280, while "720x1280x2" leaves
             // "1280x2" for the height, which does not parse. Without an x both sides stay empty
             // and are refused before they are read.
             const size_t x = v.find('x');
             auto w = x == std::string::npos ? std::nullopt : ParseWhole<int>(v.substr(0, x));
             auto h = x == std::string::npos ? std::nullopt : ParseWhole<int>(v.substr(x + 1));
             if (!w || !h || *w < MIN_WINDOW_SIDE || *h < MIN_WINDOW_SIDE || *w > MAX_WINDOW_SIDE || *h > MAX_WINDOW_SIDE) {
                 return "expected WIDTHxHEIGHT, each from " + std::to_string(MIN_WINDOW_SIDE) + " to " +
                        std::to_string(MAX_WINDOW_SIDE) + " (like 720x1280)" + Found(v);
             }
             o.windowWidth = *w;
             o.windowHeight = *h;
             return "";
         }},
        {"--screenshot",
         [](Options& o, const std::string& v) -> std::string {
             if (v.empty()) return "expected the path of a PNG file" + Found(v);
             o.screenshotPath = v;
             return "";
         }},
        {"--replay",
         [](Options& o, const std::string& v) -> std::string {
             if (v.empty()) return "expected the path of a replay file" + Found(v);
             o.replayPath = v;
             return "";
         }},
        {"--record",
         [](Options& o, const std::string& v) -> std::string {
             if (v.empty()) return "expected the path of an animated PNG file" + Found(v);
             o.clipPath = v;
             return "";
         }},
        {"--assets",
         [](Options& o, const std::string& v) -> std::string {
             if (v.empty()) return "expected a folder" + Found(v);
             o.assetsDir = v;
             return "";
         }},
        {"--log-level",
         [](Options& o, const std::string& v) -> std::string {
             if (v == "info") {
                 o.logLevel = LogLevel::Info;
             } else if (v == "error") {
                 o.logLevel = LogLevel::Error;
             } else {
                 return "expected info or error" + Found(v);
             }
             return "";
         }},
        {"--soldiers",
         [](Options& o, const std::string& v) -> std::string {
             auto n = ParseWhole<int>(v);
             // The limits come from Options; the help text repeats them by hand.
             if (!n || *n < Options::MIN_BENCH_SOLDIERS || *n > Options::MAX_BENCH_SOLDIERS) {
                 return "expected a whole number of soldiers from " + std::to_string(Options::MIN_BENCH_SOLDIERS) + " to " +
                        std::to_string(Options::MAX_BENCH_SOLDIERS) + Found(v);
             }
             o.soldiers = *n;
             return "";
         }},
        {"--audio",
         [](Options& o, const std::string& v) -> std::string {
             if (v == "null") {
                 o.audio = AudioBackendChoice::Null;
             } else if (v == "openal") {
                 o.audio = AudioBackendChoice::OpenAl;
             } else {
                 return "expected null or openal" + Found(v);
             }
             return "";
         }},
    };
    return s_values;
}

// The benchmark plays alone, headless and undriven, so that nothing but the battle is timed.
std::string BenchConflict(const Options& o) {
    // Tested before the early return, because this is the one rule here that concerns runs without
    // --bench.
    if (o.soldiers && !o.bench) return "--soldiers: sets the size of the --bench battle; add --bench";
    if (!o.bench) return "";
    if (!o.headless) return "--bench: times a headless run; add --headless";
    if (o.drive) return "--bench: plays by itself; drop --drive";
    if (o.frames) return "--bench: plays the battle to its end; drop --frames";
    if (o.autoplay) return "--bench: plays its own battle; drop --autoplay";
    return "";
}

// A replay plays alone: nothing else may steer it, and its length is the recorded battle's.
std::string ReplayConflict(const Options& o) {
    // Like --soldiers above, --record has to be checked before runs without a replay are let
    // through.
    if (!o.clipPath.empty() && o.replayPath.empty()) return "--record: makes a clip of a replay; add --replay FILE";
    if (o.replayPath.empty()) return "";
    if (!o.clipPath.empty() && o.headless) return "--record: a headless run draws nothing; drop --headless";
    if (o.drive || o.autoplay || o.bench) return "--replay: plays the recorded inputs alone; drop --drive, --autoplay and --bench";
    if (o.frames) return "--replay: plays the recorded battle to its end; drop --frames";
    // main restores the random state stored in the replay and does not look at the seed, so a
    // given one would have no effect.
    if (o.seed) return "--replay: the recording brings its own random state; drop --seed";
    if (!o.screenshotPath.empty()) return "--replay: drop --screenshot (--record makes a clip of the battle)";
    // main replaces the folder with a temporary one for a replay and deletes that at the end; a
    // folder named here would be ignored.
    if (!o.dataDir.empty()) return "--replay: plays on a throwaway copy of the recorded saves, never a data folder; drop --data-dir";
    return "";
}

}  // namespace

// Expects the arguments without the program's name. On an error the returned options are only
// partly filled, so the caller must look at error before using them, even for --help: "--help
// --nonsense" is an error.
OptionsResult ParseOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    // Remembers that --levels was typed, so that even --levels 1, which equals the default, is
    // refused without --autoplay.
    bool explicitLevels = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only names starting with two dashes are split, and only at the first equals sign:
        // "--data-dir=a=b" gives the folder "a=b". The optional keeps an empty inline value apart
        // from none, so "--data-dir=" does not swallow the next argument.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (auto flag = Flags().find(name); flag != Flags().end()) {
            // "--headless=no" is refused; ignoring the value would switch on what the user meant
            // to switch off.
            if (inlineValue) {
                result.error = name + ": takes no value" + Found(*inlineValue);
                return result;
            }
            flag->second(result.options);
            continue;
        }
        explicitLevels = explicitLevels || name == "--levels";
        auto setter = Values().find(name);
        if (setter == Values().end()) {
            result.error = name.rfind("-", 0) == 0 ? "unknown option \"" + name + "\"" : "unexpected argument \"" + name + "\"";
            return result;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Takes the next argument as the value even if it begins with a dash, so "--frames -5"
            // reaches the setter and gets its message about the range. The increment keeps the
            // loop from reading the value again as an option.
            value = args[++i];
        } else {
            result.error = name + ": missing value";
            return result;
        }
        if (std::string problem = setter->second(result.options, value); !problem.empty()) {
            result.error = name + ": " + problem;
            return result;
        }
    }
    if (result.options.autoplay && !result.options.headless) {
        result.error = "--autoplay: the bot plays only headless; add --headless";
    } else if (result.options.autoplay && result.options.drive) {
        result.error = "--autoplay: the bot and --drive would both steer the game; choose one";
    } else if (result.options.autoplay && result.options.frames) {
        // RunAutoplay goes on until the bot is done and never looks at a frame count.
        result.error = "--frames: the autoplay bot plays a number of levels (--levels N), not of frames";
    } else if (!result.options.autoplay && explicitLevels) {
        result.error = "--levels: only the autoplay bot plays a number of levels; add --autoplay";
    } else if (!result.options.autoplay && result.options.autoplayNoUpgrades) {
        result.error = "--autoplay-no-upgrades: tells the autoplay bot not to shop; add --autoplay";
    } else if (result.options.lockstep && (!result.options.drive || result.options.headless)) {
        // RunWindowed hands a lockstep session straight to the driver's loop, which advances only
        // on commands, and RunHeadless does not look at lockstep at all; hence both conditions.
        result.error = "--lockstep: holds a driven window run between commands; use it with --drive and without --headless";
    } else if (result.options.lockstep && !result.options.screenshotPath.empty()) {
        // A lockstep run returns before the point where RunWindowed saves the --screenshot file,
        // so the picture would never be written.
        result.error = "--screenshot: a --lockstep run takes its pictures with the driver's screenshot command; drop one";
    }
    // Keeps the message already found; the checks below would otherwise overwrite it.
    if (!result.error.empty()) return result;
    // Bench rules come before replay rules, so with both options given a missing --headless is
    // reported first, and the clash between the two only once the bench rules are met.
    if (const std::string problem = BenchConflict(result.options); !problem.empty()) {
        result.error = problem;
    } else if (const std::string replay = ReplayConflict(result.options); !replay.empty()) {
        result.error = replay;
    } else if (!result.options.screenshotPath.empty() && result.options.headless) {
        result.error = "--screenshot: a headless run draws nothing; drop --headless (SDL_VIDEODRIVER=offscreen needs no display)";
    }
    return result;
}

// The defaults and limits in this text are typed by hand, not built from the constants. Whoever
// changes a limit, a default or a table entry has to change the matching line here too.
std::string UsageText() {
    return "usage: strokeforge [options]\n"
           "  --headless            run without a window (fixed frame time, as fast as possible)\n"
           "  --drive               read automation commands, one JSON object per line, from stdin\n"
           "  --lockstep            with --drive in a window: the game advances only on commands, at --fixed-dt\n"
           "  --autoplay            the bot plays (with --headless) and prints a JSON summary at the end\n"
           "  --levels N            how many levels the bot plays (default 1)\n"
           "  --autoplay-no-upgrades  with --autoplay: the bot never buys an upgrade\n"
           "  --frames N            stop after N frames (headless default: 300)\n"
           "  --seed N              seed of the shared random generator\n"
           "  --fixed-dt S          seconds per frame in headless and --lockstep runs (default 1/60)\n"
           "  --data-dir DIR        where saved progress lives (default $XDG_DATA_HOME/strokeforge)\n"
           "  --window WxH          size of the window in points (default 720x1280)\n"
           "  --screenshot PATH     write a PNG of the last frame (see --frames, default 1) and exit\n"
           "  --assets DIR          the folder of the authored data (default: the source tree's assets)\n"
           "  --log-level LEVEL     info or error\n"
           "  --audio BACKEND       null (silent, records what plays) or openal (default: null headless)\n"
           "  --bench               with --headless: play the fixed battle and print its timings as one JSON line\n"
           "  --soldiers N          with --bench: the stress battle, N soldiers (2 to 1000) in place of the fixed one\n"
           "  --replay FILE         play a recorded battle again (with --headless: at full speed, one JSON line)\n"
           "  --record PATH         with --replay in a window: also write the battle as an animated PNG\n"
           "  --version             print the version and exit\n"
           "  --help                print this text and exit\n";
}

// Only names the folder; main creates it and tests that it can be written. A variable that is set
// but empty counts as unset, since an empty XDG_DATA_HOME would otherwise give "/strokeforge" at
// the root of the disk. With HOME=/home/me and no XDG_DATA_HOME the result is
// "/home/me/.local/share/strokeforge".
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/strokeforge";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/strokeforge";
    // With neither variable the folder is relative, so the saves found depend on the directory the
    // game is started from.
    return ".strokeforge";
}
