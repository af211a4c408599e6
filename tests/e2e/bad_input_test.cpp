// Bad command lines and data folders the game cannot use: each stops the start with status 2 and
// one message naming what was wrong, before anything is read from or written to the data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/driver_process.h"
#include "tests/support/file_text.h"

namespace fs = std::filesystem;

namespace {

// Planted as prefs.json before a run and compared with the file's whole text afterwards, so a
// rewrite that kept the coins but changed the form would be caught too.
const std::string SAVED = "{\"simple_bank_money\": 4200}";

}  // namespace

TEST(BadCommandLine, EachWrongValueIsNamedAndNothingIsMade) {
    // The last part of the path does not exist yet, so finding it still absent after a run shows
    // that the game stopped before it made the folder.
    const fs::path dataDir = fs::path(MakeTempDir("sf-bad-args")) / "never-made";
    struct Case { std::vector<std::string> args; std::string message; };
    // Several values sit just past a limit: 18446744073709551616 is 2^64, one more than the
    // largest seed.
    const Case cases[] = {
        {{"--frames", "ten"}, "--frames: expected a whole number of frames (0 or more), found \"ten\""},
        {{"--frames=-3"}, "--frames: expected a whole number of frames (0 or more), found \"-3\""},
        {{"--seed", "18446744073709551616"}, "--seed: expected a whole number from 0 to 18446744073709551615, found "
                                             "\"18446744073709551616\""},
        {{"--fixed-dt", "2"}, "--fixed-dt: expected seconds per frame, more than 0 and at most 1, found \"2\""},
        {{"--log-level", "loud"}, "--log-level: expected info or error, found \"loud\""},
        {{"--audio", "alsa"}, "--audio: expected null or openal, found \"alsa\""},
        {{"--data-dir="}, "--data-dir: expected a folder, found \"\""},
        {{"--assets"}, "--assets: missing value"},
        {{"--drive=1"}, "--drive: takes no value, found \"1\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"play"}, "unexpected argument \"play\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The case's words follow a valid command line, so some options come twice: with "--frames
        // 1 ... --frames ten" the bad second value must be reported although the first was good.
        // Coming last also leaves "--assets" with no word after it to take as its value.
        std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir", dataDir.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2);
        // Comparing all of stderr also rules out a second message or a stray log line.
        EXPECT_EQ(r.err, "strokeforge: error: " + c.message + "\n(run strokeforge --help for the options)\n");
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(fs::exists(dataDir));
    }
}

TEST(BadDataFolder, AFolderThatCannotBeMadeIsNamed) {
    const fs::path root = MakeTempDir("sf-bad-dir");
    const fs::path file = root / "prefs.json";
    WriteFileText(file, SAVED);
    // Under a file, and the file itself.
    for (const fs::path& dir : {file / "data", file}) {
        SCOPED_TRACE(dir);
        const ProcessResult r = RunGame({"--headless", "--frames", "1", "--data-dir", dir.string()});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "strokeforge: error: --data-dir: cannot create the folder \"" + dir.string() +
                             "\": Not a directory\n");
        EXPECT_EQ(ReadFileText(file), SAVED);
    }
}

TEST(BadDataFolder, AReadOnlyFolderIsNamedAndItsSaveKept) {
    // Root passes the permission check, so mode 0555 would not stop the write and the expected
    // error would never come.
    if (geteuid() == 0) GTEST_SKIP() << "root writes in read-only folders";
    const fs::path dir = MakeTempDir("sf-read-only");
    WriteFileText(dir / "prefs.json", SAVED);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    const ProcessResult r = RunGame({"--headless", "--frames", "1", "--data-dir", dir.string()});
    // Write permission comes back before the checks, whatever they find: an ordinary user cannot
    // delete the save from a folder with mode 0555.
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "strokeforge: error: --data-dir: cannot write in the folder \"" + dir.string() +
                         "\": Permission denied\n");
    EXPECT_EQ(ReadFileText(dir / "prefs.json"), SAVED);
}
