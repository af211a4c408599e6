#include <csignal>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/driver_process.h"
#include "tests/support/played_game.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<std::string> Args(const std::string& dir) { return {"--headless", "--drive", "--data-dir", dir}; }

bool Parses(const fs::path& file) {
    std::ifstream in(file);
    return !json::parse(in, nullptr, false).is_discarded();
}

}  // namespace

TEST(SaveOnLifecycle, EveryWayOfSavingWritesThePreferencesFile) {
    struct Case { const char* what; std::vector<json> commands; bool kill; bool closeInput; int signal; };
    const Case cases[] = {
        {"save command", {{{"cmd", "save"}}}, true, false, 0},
        {"going to the background", {{{"cmd", "background"}}}, true, false, 0},
        {"quit command", {{{"cmd", "quit"}}}, false, false, 0},
        {"end of the driver's input", {}, false, true, 0},
        {"SIGTERM", {{{"cmd", "step"}, {"frames", 1}}}, false, false, SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = MakeTempDir("sf-save");
        DriverProcess game(Args(dir));
        for (const json& command : c.commands) EXPECT_EQ(game.Send(command)["ok"], true);
        if (c.kill) {
            // Written by the command itself, not by the way out: a kill skips every tear-down.
            game.Kill(SIGKILL);
            game.Wait();
        } else {
            if (c.closeInput) game.CloseInput();
            if (c.signal) game.Kill(c.signal);
            EXPECT_EQ(game.Wait(), 0) << game.Stderr();
        }
        EXPECT_TRUE(fs::exists(fs::path(dir) / "prefs.json"));
        EXPECT_TRUE(Parses(fs::path(dir) / "prefs.json"));
    }
}

TEST(SaveOnLifecycle, AKillWithoutASaveLeavesNoFile) {
    const std::string dir = MakeTempDir("sf-nosave");
    DriverProcess game(Args(dir));
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 5}})["ok"], true);
    game.Kill(SIGKILL);
    game.Wait();
    EXPECT_FALSE(fs::exists(fs::path(dir) / "prefs.json")) << "nothing reaches the disk before a save";
}

TEST(SaveOnLifecycle, ACorruptPreferencesFileIsMovedAsideAndTheGameRuns) {
    const fs::path dir = MakeTempDir("sf-corrupt");
    std::ofstream(dir / "prefs.json") << "{\"BUCKET_GAMEPLAY\":";
    std::ofstream(dir / "prefs.json.bak") << R"({"kept":{"i":5}})";
    DriverProcess game(Args(dir.string()));
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 2}})["frame"], 2);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_NE(game.Stderr().find("error"), std::string::npos);
    EXPECT_NE(game.Stderr().find((dir / "prefs.json").string() + "\" is corrupt"), std::string::npos) << game.Stderr();

    int movedAside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) ++movedAside;
    }
    EXPECT_EQ(movedAside, 1);
    std::ifstream in(dir / "prefs.json");
    EXPECT_EQ(json::parse(in)["kept"]["i"], 5) << "the last good copy became the preferences again";
}

// What a player builds up in a run is there after quitting and starting again: the level and the
// stage reached (the game resumes at that stage), the coins, the upgrades bought, the tutorial flags
// and the settings switches.
TEST(SaveOnLifecycle, QuittingAndStartingAgainKeepsTheRunsProgress) {
    const char* KEPT[] = {"level", "stage", "coins", "upgrades", "tutorial", "switches", "enemy_bonus", "failed_in_a_row"};
    const std::string dir = MakeTempDir("sf-save");
    WriteEarlierSave(dir, {{"simple_bank_money", "100000"}}, json::object());
    json before;
    {
        PlayedGame game(dir);
        game.Step(5);
        ASSERT_TRUE(game.Press("UpgradePanelOpen"));
        game.Step(40);
        for (const char* upgrade : {"army_size", "power"}) {
            EXPECT_TRUE(game.Press(upgrade)) << upgrade;
            game.Step(2);
        }
        ASSERT_TRUE(game.Press("UpgradePanelClose"));
        game.Step(40);
        ASSERT_TRUE(game.Press("SettingsButton"));
        game.Step(30);
        EXPECT_TRUE(game.Press("SoundToggle"));   // the haptics row shows only where the device has haptics
        game.Step(2);
        ASSERT_TRUE(game.Press("SettingsClose"));
        json state = game.Step(30);
        for (int frames = 0; frames < 60 * 60 && state["active_stage"] != 1; frames += 20) {
            game.ArmWaitingSoldiers();
            state = game.Step(20);
        }
        ASSERT_EQ(state["active_stage"], 1) << "the first stage was not cleared: " << state.dump();
        before = state;
        game.Quit();
    }
    EXPECT_EQ(before["upgrades"]["army_size"]["level"], 1);
    EXPECT_EQ(before["upgrades"]["power"]["level"], 1);
    EXPECT_EQ(before["switches"]["sfx"], false);
    EXPECT_EQ(before["tutorial"]["ftue_finished"], true);

    PlayedGame game(dir);
    const json after = game.Step(5);
    for (const char* field : KEPT) EXPECT_EQ(after[field], before[field]) << field;
    EXPECT_EQ(after["active_stage"], 1) << "the game resumes at the saved stage";
    EXPECT_EQ(after["camera"], json::array({0.0, 11.0, 21.0})) << "with the camera at it";
    const std::vector<json> line = Soldiers(after, PlayedGame::FRIENDLY, 1);
    EXPECT_EQ(static_cast<double>(line.size()), after["upgrades"]["army_size"]["value"].get<double>());
    for (const json& soldier : line) EXPECT_EQ(soldier["has_weapon"], false);
    game.Quit();
}
