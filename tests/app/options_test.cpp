/*
 * Pins down how a command line becomes options or an error message. The tests pass argument lists
 * to ParseOptions and look at the two halves of its result: an empty error means the options can
 * be read, otherwise the text has to match word for word. Tables hold most of the cases, so a new
 * option or rule usually means a new row. The last test leaves the parser aside and checks how the
 * default data folder follows from the environment.
 */
#include <gtest/gtest.h>

#include "app/options.h"

// Mixes the two ways of giving a value, as the next argument (\"--frames\", \"120\") and after an
// equals sign (\"--seed=7\"), along with flags that take none.
TEST(Options, GoodCommandLines) {
    const OptionsResult r = ParseOptions({"--headless", "--drive", "--frames", "120", "--seed=7", "--fixed-dt", "0.02",
                                          "--data-dir", "/tmp/x", "--log-level", "error"});
    // Stops here on a failed parse, so that the checks below do not report a string of follow-on
    // failures.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.drive);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_FLOAT_EQ(r.options.fixedDt, 0.02f);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.logLevel, LogLevel::Error);
}

// Compares whole messages, so a reworded message in the parser has to be changed here too, and a
// range quoted in a message has to change together with the limit it describes.
TEST(Options, BadCommandLinesNameTheOptionAndTheValue) {
    struct Case { std::vector<std::string> args; const char* error; };
    // The rows start with single bad values and go on to options that do not fit together. A
    // number has to use up its whole text (\"12x\" fails), a value may start with a dash (\"-5\"
    // is a bad number, not a missing one), and an empty value differs from an absent one. NaN
    // fails each ordered comparison, so the range check must not let it slip through. In the rows
    // for clashes the other options, such as --headless, are there to satisfy the remaining rules,
    // so that the clash under test is the one reported.
    const Case cases[] = {
        {{"--frames", "abc"}, "--frames: expected a whole number of frames (0 or more), found \"abc\""},
        {{"--frames", "-5"}, "--frames: expected a whole number of frames (0 or more), found \"-5\""},
        {{"--frames", "12x"}, "--frames: expected a whole number of frames (0 or more), found \"12x\""},
        {{"--frames"}, "--frames: missing value"},
        {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, found \"-1\""},
        {{"--fixed-dt", "0"}, "--fixed-dt: expected seconds per frame, more than 0 and at most 1, found \"0\""},
        {{"--fixed-dt", "nan"}, "--fixed-dt: expected seconds per frame, more than 0 and at most 1, found \"nan\""},
        {{"--log-level", "debug"}, "--log-level: expected info or error, found \"debug\""},
        {{"--audio", "alsa"}, "--audio: expected null or openal, found \"alsa\""},
        {{"--audio", "OpenAL"}, "--audio: expected null or openal, found \"OpenAL\""},
        {{"--audio"}, "--audio: missing value"},
        {{"--assets", ""}, "--assets: expected a folder, found \"\""},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--headless=yes"}, "--headless: takes no value, found \"yes\""},
        {{"--window", "720"}, "--window: expected WIDTHxHEIGHT, each from 64 to 16384 (like 720x1280), found \"720\""},
        {{"--window", "720x"}, "--window: expected WIDTHxHEIGHT, each from 64 to 16384 (like 720x1280), found \"720x\""},
        {{"--window", "10x1280"}, "--window: expected WIDTHxHEIGHT, each from 64 to 16384 (like 720x1280), found \"10x1280\""},
        {{"--window", "720x99999"}, "--window: expected WIDTHxHEIGHT, each from 64 to 16384 (like 720x1280), found \"720x99999\""},
        {{"--window", "720x1280x2"}, "--window: expected WIDTHxHEIGHT, each from 64 to 16384 (like 720x1280), found \"720x1280x2\""},
        {{"--screenshot="}, "--screenshot: expected the path of a PNG file, found \"\""},
        {{"--headless", "--autoplay", "--levels", "0"}, "--levels: expected a whole number of levels from 1 to 100000, found \"0\""},
        {{"--headless", "--autoplay", "--levels", "two"}, "--levels: expected a whole number of levels from 1 to 100000, found \"two\""},
        {{"--headless", "--autoplay", "--levels"}, "--levels: missing value"},
        {{"--autoplay"}, "--autoplay: the bot plays only headless; add --headless"},
        {{"--headless", "--autoplay", "--drive"}, "--autoplay: the bot and --drive would both steer the game; choose one"},
        {{"--headless", "--autoplay", "--frames", "60"}, "--frames: the autoplay bot plays a number of levels (--levels N), not of frames"},
        {{"--headless", "--levels", "3"}, "--levels: only the autoplay bot plays a number of levels; add --autoplay"},
        {{"--headless", "--autoplay-no-upgrades"}, "--autoplay-no-upgrades: tells the autoplay bot not to shop; add --autoplay"},
        {{"--headless", "--autoplay", "--autoplay-no-upgrades=1"}, "--autoplay-no-upgrades: takes no value, found \"1\""},
        {{"--soldiers", "24"}, "--soldiers: sets the size of the --bench battle; add --bench"},
        {{"--bench"}, "--bench: times a headless run; add --headless"},
        {{"--headless", "--bench", "--drive"}, "--bench: plays by itself; drop --drive"},
        {{"--headless", "--bench", "--frames", "10"}, "--bench: plays the battle to its end; drop --frames"},
        {{"--headless", "--bench", "--soldiers", "1"}, "--soldiers: expected a whole number of soldiers from 2 to 1000, found \"1\""},
        {{"--headless", "--bench", "--soldiers", "1001"}, "--soldiers: expected a whole number of soldiers from 2 to 1000, found \"1001\""},
        {{"--headless", "--bench", "--soldiers", "many"}, "--soldiers: expected a whole number of soldiers from 2 to 1000, found \"many\""},
        {{"--headless", "--bench", "--soldiers"}, "--soldiers: missing value"},
        {{"--headless", "--bench=1"}, "--bench: takes no value, found \"1\""},
        {{"--headless", "--bench", "--autoplay"}, "--bench: plays its own battle; drop --autoplay"},
        {{"--lockstep"}, "--lockstep: holds a driven window run between commands; use it with --drive and without --headless"},
        {{"--headless", "--drive", "--lockstep"},
         "--lockstep: holds a driven window run between commands; use it with --drive and without --headless"},
        {{"--drive", "--lockstep", "--screenshot", "a.png"},
         "--screenshot: a --lockstep run takes its pictures with the driver's screenshot command; drop one"},
        {{"--headless", "--screenshot", "a.png"},
         "--screenshot: a headless run draws nothing; drop --headless (SDL_VIDEODRIVER=offscreen needs no display)"},
        {{"--replay="}, "--replay: expected the path of a replay file, found \"\""},
        {{"--record", "clip.png"}, "--record: makes a clip of a replay; add --replay FILE"},
        {{"--headless", "--replay", "b.sfreplay", "--record", "clip.png"}, "--record: a headless run draws nothing; drop --headless"},
        {{"--headless", "--replay", "b.sfreplay", "--drive"},
         "--replay: plays the recorded inputs alone; drop --drive, --autoplay and --bench"},
        {{"--headless", "--replay", "b.sfreplay", "--frames", "10"}, "--replay: plays the recorded battle to its end; drop --frames"},
        {{"--headless", "--replay", "b.sfreplay", "--seed", "4"}, "--replay: the recording brings its own random state; drop --seed"},
        {{"--headless", "--replay", "b.sfreplay", "--data-dir", "/tmp/x"},
         "--replay: plays on a throwaway copy of the recorded saves, never a data folder; drop --data-dir"},
    };
    for (const Case& c : cases) {
        // Puts the expected message into the failure output, which tells apart rows that share the
        // same option.
        SCOPED_TRACE(c.error);
        // An accepted command line gives an empty error, so a row that wrongly parses fails here
        // as well.
        EXPECT_EQ(ParseOptions(c.args).error, c.error);
    }
}

// Autoplay without --levels plays 1 level, and shopping stays on unless --autoplay-no-upgrades is
// given.
TEST(Options, AutoplayPlaysOneLevelAndShopsUnlessToldOtherwise) {
    struct Case { std::vector<std::string> args; int levels; bool noUpgrades; };
    // The order of the arguments must not matter: the third row names --levels before the
    // --autoplay it depends on, and the last has --autoplay-no-upgrades first. Rules between
    // options can therefore be judged only after all the arguments have been read.
    const Case cases[] = {
        {{"--headless", "--autoplay"}, 1, false},
        {{"--headless", "--autoplay", "--levels", "12"}, 12, false},
        {{"--levels=3", "--autoplay", "--headless", "--seed", "5"}, 3, false},
        {{"--headless", "--autoplay-no-upgrades", "--autoplay", "--levels", "10"}, 10, true},
    };
    for (const Case& c : cases) {
        const OptionsResult r = ParseOptions(c.args);
        // The level count in the message shows which row failed, as the four counts differ.
        ASSERT_EQ(r.error, "") << c.levels;
        EXPECT_TRUE(r.options.autoplay);
        EXPECT_EQ(r.options.autoplayLevels, c.levels);
        EXPECT_EQ(r.options.autoplayNoUpgrades, c.noUpgrades);
    }
    // A headless run on its own must not bring in the bot.
    EXPECT_FALSE(ParseOptions({"--headless"}).options.autoplay);
}

// The soldier count is optional, so that a bench without --soldiers stays distinguishable from one
// that asks for a number.
TEST(Options, BenchAndItsSoldierCount) {
    struct Case { std::vector<std::string> args; bool bench; std::optional<int> soldiers; };
    // The empty row proves that the bench is off by default. The last row uses 2, the smallest
    // count allowed, and so checks that the lower limit itself is accepted; 1 is refused in the
    // table of errors above.
    const Case cases[] = {
        {{}, false, std::nullopt},
        {{"--headless", "--bench"}, true, std::nullopt},
        {{"--bench", "--headless", "--soldiers", "192"}, true, 192},
        {{"--headless", "--bench", "--soldiers=2"}, true, 2},
    };
    for (const Case& c : cases) {
        const OptionsResult r = ParseOptions(c.args);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.bench, c.bench);
        EXPECT_EQ(r.options.soldiers, c.soldiers);
    }
}

// Without arguments the window is 720 by 1280, the size that the error messages give as their
// example.
TEST(Options, WindowSizeAndScreenshot) {
    const OptionsResult defaults = ParseOptions({});
    EXPECT_EQ(defaults.options.windowWidth, 720);
    EXPECT_EQ(defaults.options.windowHeight, 1280);
    // Takes a size other than the default, with unequal sides, so that ignored or swapped numbers
    // would show.
    const OptionsResult r = ParseOptions({"--window", "1080x1920", "--screenshot=out.png", "--frames", "60"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.windowWidth, 1080);
    EXPECT_EQ(r.options.windowHeight, 1920);
    EXPECT_EQ(r.options.screenshotPath, "out.png");
}

// Auto is what remains when --audio is left out, which keeps it apart from an explicit null. The
// names are matched by exact case: the error table refuses \"OpenAL\".
TEST(Options, AudioBackendIsChosenByName) {
    struct Case { std::vector<std::string> args; AudioBackendChoice audio; };
    const Case cases[] = {
        {{}, AudioBackendChoice::Auto},
        {{"--audio", "null"}, AudioBackendChoice::Null},
        {{"--audio=openal"}, AudioBackendChoice::OpenAl},
    };
    for (const Case& c : cases) {
        const OptionsResult r = ParseOptions(c.args);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.audio, c.audio);
    }
}

// XDG_DATA_HOME wins when it is set; without it the folder falls back to .local/share under HOME.
TEST(Options, DataDirDefaultsFollowXdg) {
    // The final 1 lets setenv replace an existing value, so the result does not depend on the
    // environment the tests are started from.
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(DefaultDataDir(), "/xdg/strokeforge");
    // Has to go before the second check, because the fallback to HOME applies while this variable
    // is unset.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/strokeforge");
}
