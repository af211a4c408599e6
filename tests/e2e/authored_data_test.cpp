/*
 * Starts the game on a copy of the assets, damages one data file at a time and checks that the
 * start stops with exit code 2 and a message naming the file. An intact copy must run, so a
 * failure comes from the damage and not from the copying.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/driver_process.h"
#include "tests/support/file_text.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped assets the test may damage.
fs::path CopyOfAssets() {
    // Tests edit and delete files below this folder, so each gets its own copy and the source tree
    // stays as it was.
    const fs::path root = MakeTempDir("sf-assets");
    fs::copy(fs::path(SF_SOURCE_DIR) / "assets", root / "assets", fs::copy_options::recursive);
    return root / "assets";
}

}  // namespace

TEST(AuthoredDataStart, ABrokenDataFileStopsTheStartAndLeavesTheSaveAlone) {
    const fs::path assets = CopyOfAssets();
    const fs::path upgrades = assets / "data" / "upgrades.json";
    std::string text = ReadFileText(upgrades);
    // 21 is the length of the text searched for, so exactly that field is replaced. The file
    // remains valid JSON with only the type wrong. Should the text ever vanish from the data, find
    // returns npos and replace throws, so the test cannot pass unnoticed.
    text.replace(text.find("\"increaseValue\": 12.0"), 21, "\"increaseValue\": \"fast\"");
    WriteFileText(upgrades, text);

    const std::string dataDir = MakeTempDir("sf-save");
    const std::string saved = "{\"simple_bank_money\": 123456789012}";
    WriteFileText(fs::path(dataDir) / "prefs.json", saved);

    const ProcessResult r = RunGame({"--headless", "--frames", "5", "--assets", assets.string(), "--data-dir", dataDir});
    EXPECT_EQ(r.exitCode, 2);
    // The whole error stream is compared, so a second line or a vaguer place in the data fails as
    // well.
    EXPECT_EQ(r.err, "strokeforge: error: " + upgrades.string() +
                         ": upgrades[1].cost.increaseValue: expected a number, found \"fast\"\n");
    EXPECT_EQ(ReadFileText(fs::path(dataDir) / "prefs.json"), saved);
    size_t entries = 0;
    // The save is the one expected entry; a temporary or backup file left beside it would make
    // two.
    for (const auto& entry : fs::directory_iterator(dataDir)) entries += entry.exists() ? 1 : 0;
    EXPECT_EQ(entries, 1u) << "nothing was written beside the save";
}

TEST(AuthoredDataStart, TheGameRunsFromAnotherAssetsFolder) {
    const fs::path assets = CopyOfAssets();
    const ProcessResult good = RunGame({"--headless", "--frames", "5", "--assets", assets.string(), "--data-dir",
                                        MakeTempDir("sf-save")});
    EXPECT_EQ(good.exitCode, 0) << good.err;

    fs::remove(assets / "data" / "experience.json");
    const ProcessResult missing = RunGame({"--headless", "--frames", "5", "--assets", assets.string(), "--data-dir",
                                           MakeTempDir("sf-save")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find((assets / "data" / "experience.json").string() + ": the file is missing"),
              std::string::npos)
        << missing.err;
}

// The cosmetics are switched off in play, but their list is checked at start like every other file.
TEST(AuthoredDataStart, ACosmeticListWhoseDefaultIsNotAnItemStopsTheStart) {
    const fs::path assets = CopyOfAssets();
    const fs::path cosmetics = assets / "data" / "cosmetics.json";
    std::string text = ReadFileText(cosmetics);
    // The 33 characters replaced are the key and its old value. The new value is still a string,
    // so the start can only fail on comparing it with the listed items.
    text.replace(text.find("\"defaultCosmetic\": \"helmet_plain\""), 33, "\"defaultCosmetic\": \"helmet_gold\"");
    WriteFileText(cosmetics, text);
    const ProcessResult r = RunGame({"--headless", "--frames", "5", "--assets", assets.string(), "--data-dir",
                                     MakeTempDir("sf-save")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "strokeforge: error: " + cosmetics.string() +
                         ": defaultCosmetic: \"helmet_gold\" is not the clientID of any item in cosmetics\n");
}
