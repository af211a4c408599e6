// Replays end to end: battles recorded as the game plays them (by the bot, or by a driven session
// across a purchase, a pause and a loss) play back headless to the same checksum; a window
// playback draws a clip; a damaged or foreign file is refused with its reason; and a playback
// leaves every saved file alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/support/driver_process.h"
#include "tests/support/file_text.h"
#include "tests/support/played_game.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<std::string> KeptBattles(const std::string& dataDir) {
    std::vector<std::string> files;
    if (!fs::is_directory(dataDir + "/replays")) return files;
    for (const auto& entry : fs::directory_iterator(dataDir + "/replays")) {
        if (entry.path().extension() == ".sfreplay") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The playback's one line, after checking that it ran and ended the battle as recorded.
json PlayBack(const std::string& file) {
    const ProcessResult run = RunGame({"--headless", "--replay", file});
    EXPECT_EQ(run.exitCode, 0) << file << "\n" << run.out << run.err;
    const json line = json::parse(run.out, nullptr, false);
    EXPECT_FALSE(line.is_discarded()) << run.out;
    if (line.is_discarded()) return json::object();
    EXPECT_EQ(line.value("same_as_recorded", false), true) << line.dump();
    EXPECT_EQ(line.value("checksum", ""), line["recorded"].value("checksum", "-")) << line.dump();
    return line;
}

}  // namespace

// Twenty and more battles, won and lost, played by the bot on seven seeds, each played back by
// the same build: every one ends in the same frame, the same way, to the same checksum.
TEST(ReplayEndToEnd, BattlesThatTheBotPlayedPlayBackToTheSameChecksum) {
    int battles = 0;
    for (int seed = 1; seed <= 7; ++seed) {
        const std::string dir = MakeTempDir("sf-replay-bot");
        const ProcessResult bot = RunGame({"--headless", "--autoplay", "--seed", std::to_string(seed), "--data-dir", dir});
        ASSERT_EQ(bot.exitCode, 0) << bot.err;
        for (const std::string& file : KeptBattles(dir)) {
            SCOPED_TRACE(file);
            const json line = PlayBack(file);
            EXPECT_EQ(line["frames"], line["recorded"]["frames"]);
            EXPECT_EQ(line["outcome"], line["recorded"]["outcome"]);
            ++battles;
        }
    }
    EXPECT_GE(battles, 20);
}

// A driven session buys an upgrade, goes to the background, sets the clock years on, comes back
// and takes the time away's coins, then loses the stage: the kept battle plays back the same, and the playback writes no saved file, neither
// the recorded session's nor one in the player's own data folder.
TEST(ReplayEndToEnd, ADrivenBattleAcrossAPurchaseAPauseAndALossPlaysBackTheSame) {
    const std::string dir = MakeTempDir("sf-replay-driven");
    // Level 10's first stage is far too strong for the army: the stage is lost.
    WriteEarlierSave(dir, {{"simple_bank_money", "100000"}, {"progress_manager_level", 9}}, json::object());
    {
        PlayedGame game(dir, 5);
        game.Step(5);
        ASSERT_TRUE(game.Press("UpgradePanelOpen"));
        game.Step(40);
        ASSERT_TRUE(game.Press("army_size"));
        game.Step(2);
        ASSERT_TRUE(game.Press("UpgradePanelClose"));
        game.Step(40);
        EXPECT_EQ(game.Process().Send({{"cmd", "background"}})["ok"], true);
        game.Step(3);
        EXPECT_EQ(game.Process().Send({{"cmd", "clock"}, {"epoch", 1900000000}})["ok"], true);
        EXPECT_EQ(game.Process().Send({{"cmd", "foreground"}})["ok"], true);
        game.Step(40);
        ASSERT_TRUE(game.Press("OfflineEarningsContinue")) << "the clock moved on by years: the time away pays";
        game.Step(40);
        ASSERT_GT(game.ArmWaitingSoldiers(), 0);
        json state = game.State();
        for (int frames = 0; frames < 60 * 60 && state["failed_in_a_row"] == 0; frames += 10) state = game.Step(10);
        ASSERT_EQ(state["failed_in_a_row"], 1) << "the stage was not lost: " << state.dump();
        game.Step(10);
        game.Quit();
    }
    const std::vector<std::string> kept = KeptBattles(dir);
    ASSERT_EQ(kept.size(), 1u);
    const std::string savedBefore = ReadFileText(fs::path(dir) / "prefs.json");
    const std::string home = MakeTempDir("sf-replay-home");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const json line = PlayBack(kept[0]);
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(line["outcome"], "failed") << line.dump();
    EXPECT_GT(line["coins_spent"].get<int64_t>(), 0) << "the upgrade was bought in this battle: " << line.dump();
    EXPECT_EQ(line["survivors"], 0);
    EXPECT_EQ(ReadFileText(fs::path(dir) / "prefs.json"), savedBefore);
    EXPECT_TRUE(fs::is_empty(home)) << "the playback made a data folder of its own";
    EXPECT_EQ(KeptBattles(dir).size(), 1u) << "a playback records nothing";
}

// A file that is not a replay, a damaged one and one from another build are refused before any
// frame, each with its reason and exit status 2.
TEST(ReplayEndToEnd, ADamagedOrForeignReplayIsRefusedWithItsReason) {
    const std::string dir = MakeTempDir("sf-replay-refused");
    ASSERT_EQ(RunGame({"--headless", "--autoplay", "--seed", "2", "--data-dir", dir}).exitCode, 0);
    const std::vector<std::string> kept = KeptBattles(dir);
    ASSERT_FALSE(kept.empty());
    const std::string good = ReadFileText(kept[0]);
    std::string damaged = good;
    damaged[damaged.size() - 10] = static_cast<char>(damaged[damaged.size() - 10] ^ 0x01);
    std::string foreign = good;
    foreign[6] = 'X';   // the first character of the build that recorded it
    const std::pair<std::string, std::string> cases[] = {
        {"not a replay file", "prefs.json is no replay"},
        {"is refused: damaged: its checksum does not match its contents", damaged},
        {"which would play a different battle", foreign},
    };
    for (const auto& [reason, bytes] : cases) {
        SCOPED_TRACE(reason);
        const std::string file = dir + "/bad.sfreplay";
        WriteFileText(file, bytes);
        const ProcessResult run = RunGame({"--headless", "--replay", file});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("strokeforge: error: --replay: \"" + file + "\""), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    const ProcessResult missing = RunGame({"--headless", "--replay", dir + "/none.sfreplay"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("does not exist"), std::string::npos) << missing.err;
}

// In a window the battle is drawn, and --record writes it as an animated PNG; the battle still
// ends as recorded (drawing never changes it). A window run, as the sanitized pass knows them.
TEST(WindowRun, AReplayIsDrawnAndRecordedAsAnAnimatedPng) {
    const std::string dir = MakeTempDir("sf-replay-clip");
    ASSERT_EQ(RunGame({"--headless", "--autoplay", "--seed", "3", "--data-dir", dir}).exitCode, 0);
    const std::vector<std::string> kept = KeptBattles(dir);
    ASSERT_FALSE(kept.empty());
    const std::string clip = dir + "/clip.png";
    const ProcessResult run = RunGame({"--replay", kept[0], "--record", clip, "--audio", "null"}, "", 120000);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(json::parse(run.out).value("same_as_recorded", false), true) << run.out;
    const std::string png = ReadFileText(clip);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_NE(png.find("acTL"), std::string::npos) << "an animated PNG";
}
