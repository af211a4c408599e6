#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "tests/support/driver_process.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<std::string> Args(const std::string& dir) { return {"--headless", "--drive", "--data-dir", dir}; }

json StateOf(DriverProcess& game) {
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 2}})["ok"], true);
    return game.Send({{"cmd", "state"}});
}

void Quit(DriverProcess& game) {
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0) << game.Stderr();
}

// A save as an earlier run left it: both game buckets as plain (uncompressed) tables.
void WriteSave(const fs::path& dir, const json& submodule, const json& gameplay) {
    const json prefs = {{"BUCKET_GAMEPLAYSUBMODULE", {{"s", submodule.dump()}}},
                        {"BUCKET_GAMEPLAY", {{"s", gameplay.dump()}}}};
    std::ofstream(dir / "prefs.json") << prefs.dump();
}

}  // namespace

TEST(EconomyState, AFreshInstallShowsTheStartingEconomy) {
    DriverProcess game(Args(MakeTempDir("sf-economy")));
    const json state = StateOf(game);
    EXPECT_EQ(state["level"], 0);
    EXPECT_EQ(state["stage"], 0);
    EXPECT_TRUE(state["coins"].is_number_integer());
    EXPECT_EQ(state["coins"], 0);
    EXPECT_EQ(state["enemy_bonus"], json({{"damage", 0.0}, {"health", 0.0}}));
    EXPECT_EQ(state["failed_in_a_row"], 0);
    ASSERT_EQ(state["upgrades"].size(), 3u) << state.dump();
    for (const char* key : {"army_size", "power", "offline_earnings"}) {
        SCOPED_TRACE(key);
        const json& upgrade = state["upgrades"][key];
        EXPECT_EQ(upgrade["level"], 0);
        EXPECT_TRUE(upgrade["cost"].is_number_integer());
        EXPECT_GT(upgrade["cost"].get<int64_t>(), 0);
        EXPECT_TRUE(upgrade["value"].is_number());
        EXPECT_EQ(upgrade["capped"], false);
    }
    EXPECT_EQ(state["upgrades"]["army_size"]["value"], 2.0) << "the shipped army starts with two soldiers";
    Quit(game);
}

TEST(EconomyState, SavedProgressIsReadAtStartAndKeptThroughTheGamesOwnSave) {
    const std::string dir = MakeTempDir("sf-economy");
    // 2^53 + 1 coins: a double would round it, so only an exact 64-bit path keeps it.
    WriteSave(dir,
              {{"simple_bank_money", "9007199254740993"}, {"progress_manager_level", 3},
               {"progress_manager_stage", 1}, {"upgrade_manager_upgradearmy_size", 8},
               {"upgrade_manager_upgradepower", 2}},
              {{"global_damage_multiplier1", 2.5}, {"global_health_multiplier1", 6.0},
               {"num_times_failed_without_success", 2}});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "as written" : "after the game saved it at quit");
        DriverProcess game(Args(dir));
        const json state = StateOf(game);
        EXPECT_EQ(state["coins"].get<int64_t>(), 9007199254740993) << state["coins"].dump();
        EXPECT_EQ(state["level"], 3);
        EXPECT_EQ(state["stage"], 1);
        EXPECT_EQ(state["upgrades"]["army_size"]["level"], 8);
        EXPECT_EQ(state["upgrades"]["army_size"]["capped"], true);
        EXPECT_EQ(state["upgrades"]["power"]["level"], 2);
        EXPECT_EQ(state["enemy_bonus"], json({{"damage", 2.5}, {"health", 6.0}}));
        EXPECT_EQ(state["failed_in_a_row"], 2);
        Quit(game);
    }
    std::ifstream in(fs::path(dir) / "prefs.json");
    const json prefs = json::parse(in);
    EXPECT_NE(prefs["BUCKET_GAMEPLAYSUBMODULE"]["s"].get<std::string>().find("\"compressed\":true"), std::string::npos)
        << "the quit stamped the time away, so the game wrote the bucket itself";
}

TEST(EconomyState, OfflineCoinsPaidBeforeQuitAreThereAfterARestart) {
    const std::string dir = MakeTempDir("sf-economy");
    // The second run reads the real clock: the pay-out half a minute before now leaves nothing owed.
    const int64_t T0 = static_cast<int64_t>(std::time(nullptr)) - 3 * 3600 - 30;
    {
        DriverProcess game(Args(dir));
        StateOf(game);
        EXPECT_EQ(game.Send({{"cmd", "clock"}, {"epoch", T0}})["ok"], true);
        EXPECT_EQ(game.Send({{"cmd", "background"}})["ok"], true);
        EXPECT_EQ(game.Send({{"cmd", "clock"}, {"epoch", T0 + 60}})["ok"], true);
        EXPECT_EQ(game.Send({{"cmd", "foreground"}})["ok"], true);
        EXPECT_EQ(StateOf(game)["popups"], json::array()) << "exactly one minute away is not paid";

        EXPECT_EQ(game.Send({{"cmd", "background"}})["ok"], true);
        EXPECT_EQ(game.Send({{"cmd", "clock"}, {"epoch", T0 + 3 * 3600}})["ok"], true);
        EXPECT_EQ(game.Send({{"cmd", "foreground"}})["ok"], true);
        EXPECT_EQ(StateOf(game)["popups"], json::array({"OfflineEarningsPopUp"}));
        EXPECT_EQ(game.Send({{"cmd", "press"}, {"control", "OfflineEarningsContinue"}})["ok"], true);
        EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 30}})["ok"], true);   // the outro
        const json state = StateOf(game);
        EXPECT_EQ(state["coins"], 4 * 120) << "4 coins a minute for at most two hours";
        EXPECT_EQ(state["popups"], json::array());
        Quit(game);
    }
    DriverProcess game(Args(dir));
    const json state = StateOf(game);
    EXPECT_EQ(state["coins"], 480);
    EXPECT_EQ(state["popups"], json::array()) << "the pay-out restarted the time away";
    Quit(game);
}
