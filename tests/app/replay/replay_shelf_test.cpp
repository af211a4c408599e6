#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/replay/replay_format.h"
#include "app/replay/replay_shelf.h"
#include "engine/device/safe_file.h"
#include "tests/support/driver_process.h"

namespace fs = std::filesystem;

namespace {

Replay Battle(int stage) {
    Replay r;
    r.build = "test";
    r.fixedStep = 0.02f;
    r.displayWidth = 720;
    r.displayHeight = 1280;
    r.prefs = "{}";
    r.frameTimes = {{10, 1.0f / 60.0f}};
    r.battle = {0, stage, 1, 10, "cleared", 2, 12, 0, 7};
    return r;
}

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

// The shelf keeps the newest twenty battles, numbered in the order they came, drops the oldest,
// leaves files that are not its own alone, and goes on numbering after a restart.
TEST(ReplayShelf, KeepsTheLastTwentyBattlesAndDropsTheOldest) {
    const std::string dir = MakeTempDir("sf-replay-shelf");
    fs::create_directories(dir + "/replays");
    std::ofstream(dir + "/replays/notes.txt") << "mine";
    {
        ReplayShelf shelf(dir);
        for (int i = 1; i <= 23; ++i) shelf.Keep(Battle(i));
        shelf.Wait();
    }
    std::set<std::string> expected{"notes.txt"};
    for (int i = 4; i <= 23; ++i) expected.insert("battle-0000" + std::to_string(i / 10) + std::to_string(i % 10) + ".sfreplay");
    EXPECT_EQ(Names(dir + "/replays"), expected);

    std::string error;
    const auto bytes = SafeFile::Read(dir + "/replays/battle-000023.sfreplay", error);
    ASSERT_TRUE(bytes) << error;
    const ReplayFormat::DecodeResult newest = ReplayFormat::Decode(*bytes, "test");
    ASSERT_TRUE(newest.replay) << newest.error;
    EXPECT_EQ(*newest.replay, Battle(23));

    {
        ReplayShelf again(dir);
        again.Keep(Battle(24));
    }   // the shelf finishes its writes before it goes
    EXPECT_TRUE(fs::exists(dir + "/replays/battle-000024.sfreplay"));
    EXPECT_FALSE(fs::exists(dir + "/replays/battle-000004.sfreplay"));
    EXPECT_TRUE(fs::exists(dir + "/replays/notes.txt"));
}
