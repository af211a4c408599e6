#include <gtest/gtest.h>

#include <regex>

#include "tests/support/driver_process.h"

using nlohmann::json;

namespace {

// The last line the run printed on stdout, read as the summary.
json Summary(const ProcessResult& run) {
    std::string text = run.out;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return json::parse(text.substr(text.find_last_of('\n') + 1));
}

}  // namespace

// The bot plays a whole level through the pointer and the controls alone, reports each stage on
// stderr and the figures on stdout, and the same seed plays the same game to the same figures.
TEST(AutoplayEndToEnd, OneLevelPlaysThroughAndTheSameSeedRepeatsIt) {
    const auto play = [] {
        return RunGame({"--headless", "--autoplay", "--levels", "1", "--seed", "3", "--data-dir", MakeTempDir("sf-autoplay")});
    };
    const ProcessResult first = play();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    json summary = Summary(first);
    for (const char* field : {"levels_completed", "stages_cleared", "stages_failed", "coins", "upgrades", "frames",
                              "sim_seconds", "wall_seconds"}) {
        EXPECT_TRUE(summary.contains(field)) << field << " missing from " << summary.dump();
    }
    EXPECT_EQ(summary["stalled"], false);
    EXPECT_EQ(summary["levels_completed"], 1);
    EXPECT_EQ(summary["stages_cleared"], 3) << "level 1 has two stages and the castle";
    EXPECT_TRUE(summary["upgrades"].contains("army_size")) << summary.dump();
    int bought = 0;
    for (const auto& [key, level] : summary["upgrades"].items()) bought += level.get<int>();
    EXPECT_TRUE(summary["coins"].get<int64_t>() > 0 || bought > 0) << "the level paid coins, kept or spent: " << summary.dump();
    EXPECT_GT(summary["frames"].get<int64_t>(), 0);
    EXPECT_NEAR(summary["sim_seconds"].get<double>(), summary["frames"].get<double>() / 60.0, 1e-3);

    const std::regex progress("autoplay: level 1 stage [0-9]+ (cleared|failed)");
    const auto lines = std::distance(std::sregex_iterator(first.err.begin(), first.err.end(), progress), std::sregex_iterator());
    EXPECT_EQ(lines, summary["stages_cleared"].get<int>() + summary["stages_failed"].get<int>()) << first.err;

    const ProcessResult second = play();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    json again = Summary(second);
    summary.erase("wall_seconds");
    again.erase("wall_seconds");
    EXPECT_EQ(again, summary);
}

// Told never to shop, the bot plays on with the coins it earns (two levels pay more than any first
// upgrade costs) and buys nothing.
TEST(AutoplayEndToEnd, ABotThatNeverShopsKeepsItsCoins) {
    const ProcessResult run = RunGame({"--headless", "--autoplay", "--autoplay-no-upgrades", "--levels", "2", "--seed", "3",
                                       "--data-dir", MakeTempDir("sf-autoplay")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json summary = Summary(run);
    EXPECT_EQ(summary["levels_completed"], 2);
    EXPECT_EQ(summary["upgrades"], json({{"army_size", 0}, {"power", 0}, {"offline_earnings", 0}})) << summary.dump();
    EXPECT_GT(summary["coins"].get<int64_t>(), 0);
    EXPECT_NE(run.err.find("enemy bonus"), std::string::npos) << "each stage line shows the enemy bonus: " << run.err;
}
