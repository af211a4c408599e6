/*
 * Checks coins, upgrades, saved progress and offline earnings by driving real game processes and
 * reading the state they report. Each test has its own data folder; some plant a save there before
 * the start, and some start a second process on the same folder to see what outlived the first. A
 * game must therefore have quit before the next one opens its folder. Time away is simulated with
 * the driver's clock, while the army-size test plays through PlayedGame's strokes and button
 * presses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "tests/support/driver_process.h"
#include "tests/support/played_game.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<std::string> Args(const std::string& dir) { return {"--headless", "--drive", "--data-dir", dir}; }

// Runs two frames before asking, so that what the last command set off can show in the answer.
// This moves the game on, so a test that wants the untouched start has to send "state" itself.
json StateOf(DriverProcess& game) {
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 2}})["ok"], true);
    return game.Send({{"cmd", "state"}});
}

// Checks the answer and the exit status, because a failed last save shows in both: quit answers ok
// false and the process ends with status 3. Tests that start again in the same folder depend on
// that save.
void Quit(DriverProcess& game) {
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0) << game.Stderr();
}

}  // namespace

TEST(EconomyState, AFreshInstallShowsTheStartingEconomy) {
    DriverProcess game(Args(MakeTempDir("sf-economy")));
    const json state = StateOf(game);
    EXPECT_EQ(state["level"], 0);
    EXPECT_EQ(state["stage"], 0);
    EXPECT_TRUE(state["coins"].is_number_integer());
    EXPECT_EQ(state["coins"], 0);
    // Comparing the whole object also fails on a field added or left out.
    EXPECT_EQ(state["enemy_bonus"], json({{"damage", 0.0}, {"health", 0.0}}));
    EXPECT_EQ(state["failed_in_a_row"], 0);
    EXPECT_EQ(state["tutorial"], json({{"ftue_finished", true}, {"death_ftue_finished", false}}))
        << "the first stage start showed the drawing tutorial";
    ASSERT_EQ(state["upgrades"].size(), 3u) << state.dump();
    for (const char* key : {"army_size", "power", "offline_earnings"}) {
        SCOPED_TRACE(key);
        const json& upgrade = state["upgrades"][key];
        EXPECT_EQ(upgrade["level"], 0);
        // The cost has to be a whole number because it is taken from whole coins; the value may
        // have a fraction.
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
    WriteEarlierSave(dir,
              {{"simple_bank_money", "9007199254740993"}, {"progress_manager_level", 3},
               {"progress_manager_stage", 1}, {"upgrade_manager_upgradearmy_size", 8},
               {"upgrade_manager_upgradepower", 2}},
              {{"global_damage_multiplier1", 2.5}, {"global_health_multiplier1", 6.0},
               {"num_times_failed_without_success", 2}});
    // The first pass reads the planted save, the second what the first game wrote when it quit.
    // Running the same checks on both shows that no value is lost or altered when the game writes
    // the save in its own form.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "as written" : "after the game saved it at quit");
        DriverProcess game(Args(dir));
        // Asked before any step, the state already shows the save, not a fresh start.
        const json first = game.Send({{"cmd", "state"}});
        EXPECT_EQ(first["frame"], 0);
        EXPECT_EQ(first["level"], 3);
        EXPECT_EQ(first["stage"], 1);
        EXPECT_EQ(first["coins"].get<int64_t>(), 9007199254740993);
        EXPECT_EQ(first["upgrades"]["army_size"]["level"], 8);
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
    // The entry is a string that itself holds JSON text, hence the text search. The mark tells an
    // entry written by the game from the planted one.
    EXPECT_NE(prefs["BUCKET_GAMEPLAYSUBMODULE"]["s"].get<std::string>().find("\"compressed\":true"), std::string::npos)
        << "the quit stamped the time away, so the game wrote the bucket itself";
}

// Three hours away: the pop-up offers the rate (rounded) for two hours only, a second return while
// it is open offers nothing more, continue pays the offer once, and the pay-out outlives a restart.
TEST(EconomyState, ThreeHoursAwayOffersTheCappedAmountAndContinuePaysItOnce) {
    const std::string dir = MakeTempDir("sf-economy");
    // The second run reads the real clock: the pay-out half a minute before now leaves nothing owed.
    const int64_t T0 = static_cast<int64_t>(std::time(nullptr)) - 3 * 3600 - 30;
    const auto send = [](DriverProcess& game, const json& command) {
        EXPECT_EQ(game.Send(command)["ok"], true) << command.dump();
    };
    // Plays one absence of to - from seconds. The clock has to be set before each of the two
    // lifecycle commands, since going to the background stamps the time and coming back measures
    // from it.
    const auto away = [&send](DriverProcess& game, int64_t from, int64_t to) {
        send(game, {{"cmd", "clock"}, {"epoch", from}});
        send(game, {{"cmd", "background"}});
        send(game, {{"cmd", "clock"}, {"epoch", to}});
        send(game, {{"cmd", "foreground"}});
        return StateOf(game);
    };
    // Declared outside the block so that it outlives the first game, which must be gone before the
    // second opens the same folder.
    int64_t paid = 0;
    {
        DriverProcess game(Args(dir));
        const json start = StateOf(game);
        const double rate = start["upgrades"]["offline_earnings"]["value"].get<double>();
        ASSERT_GT(rate, 0.0) << start.dump();
        // The rate is rounded before it is multiplied: 1.4 coins a minute gives 1 * 120 = 120, not
        // 168. In the default rounding mode nearbyint takes halves to the even number, so 2.5
        // gives 2.
        const int64_t offer = static_cast<int64_t>(std::nearbyint(rate)) * 120;   // whole coins a minute, two hours at most

        EXPECT_EQ(away(game, T0, T0 + 60)["popups"], json::array()) << "exactly one minute away is not paid";
        // From T0 + 60 s to T0 + 3 h is 179 minutes, well past the 120 that are paid.
        json state = away(game, T0 + 60, T0 + 3 * 3600);
        EXPECT_EQ(state["popups"], json::array({"OfflineEarningsPopUp"}));
        // The default of -1 turns a missing offer into a plain mismatch.
        EXPECT_EQ(state.value("offline_offer", -1), offer) << state.dump();
        EXPECT_EQ(state["coins"], 0) << "nothing is paid before continue";

        // Ten minutes would earn an offer of their own, so the unchanged amount shows that the
        // open pop-up holds back a new one.
        state = away(game, T0 + 3 * 3600, T0 + 3 * 3600 + 10 * 60);
        EXPECT_EQ(state["popups"], json::array({"OfflineEarningsPopUp"})) << "no second pop-up over the first";
        EXPECT_EQ(state.value("offline_offer", -1), offer);

        // The clock goes back here, from ten minutes past T0 + 3 h to ten seconds past. The
        // pay-out is then stamped before the real time at which the second run starts; the later
        // time would lie in that run's future.
        send(game, {{"cmd", "clock"}, {"epoch", T0 + 3 * 3600 + 10}});
        send(game, {{"cmd", "step"}, {"frames", 30}});   // the pop-up has popped in: Continue can be pressed
        send(game, {{"cmd", "press"}, {"control", "OfflineEarningsContinue"}});
        // The answer is not checked, because the button may already be gone and the press refused.
        // The coin count below is what proves that a second press pays nothing.
        game.Send({{"cmd", "press"}, {"control", "OfflineEarningsContinue"}});   // during the outro, if still there
        send(game, {{"cmd", "step"}, {"frames", 30}});
        state = StateOf(game);
        EXPECT_EQ(state["coins"], offer) << "the offer is paid once";
        EXPECT_EQ(state["popups"], json::array());
        EXPECT_FALSE(state.contains("offline_offer"));
        state = away(game, T0 + 3 * 3600 + 10, T0 + 3 * 3600 + 20);
        EXPECT_EQ(state["popups"], json::array()) << "coming back again offers nothing";
        EXPECT_EQ(state["coins"], offer);
        paid = offer;
        Quit(game);
    }
    // No clock is set in this run. The last one set before was T0 + 3 h + 20 s, ten seconds short
    // of the moment T0 was worked out from, so the absence stays under the unpaid minute as long
    // as the first run was quick.
    DriverProcess game(Args(dir));
    const json state = StateOf(game);
    EXPECT_EQ(state["coins"], paid);
    EXPECT_EQ(state["popups"], json::array()) << "the pay-out restarted the time away";
    Quit(game);
}

// The army-size upgrade bought while the line is being armed restarts the stage at once: one more
// soldier, every one unarmed again, the enemies placed afresh. Once the battle runs, the upgrade
// panel has gone with its buttons, so nothing can be bought and the fight goes on as it was.
TEST(EconomyState, ArmySizeBoughtBeforeTheBattleRestartsTheStageWithOneMoreSoldier) {
    const std::string dir = MakeTempDir("sf-economy");
    // The coins have to be planted, since a fresh install starts with none and could not buy the
    // upgrade.
    WriteEarlierSave(dir, {{"simple_bank_money", "100000"}}, json::object());
    PlayedGame game(dir);
    json state = game.Step(5);
    const json before = state["upgrades"]["army_size"];
    const size_t armySize = Soldiers(state, PlayedGame::FRIENDLY, 0).size();
    const size_t enemies = Soldiers(state, PlayedGame::ENEMY, 0).size();
    // Ties the reported value to the soldiers on the field, so that value + 1.0 further down
    // really means one more soldier.
    ASSERT_EQ(static_cast<double>(armySize), before["value"].get<double>());
    // One stroke leaves the line partly armed and the battle waiting. Without it there would be no
    // drawn weapon for the restart to take back.
    ASSERT_TRUE(game.DrawStroke());
    const std::vector<int64_t> firstIds = SoldierIds(game.State());

    ASSERT_TRUE(game.Press("UpgradePanelOpen"));
    // Gives the panel time to open before its button is pressed.
    game.Step(40);
    ASSERT_TRUE(game.Press("army_size"));
    state = game.Step(2);
    EXPECT_EQ(state["coins"].get<int64_t>(), 100000 - before["cost"].get<int64_t>());
    EXPECT_EQ(state["upgrades"]["army_size"]["level"], before["level"].get<int>() + 1);
    EXPECT_EQ(state["upgrades"]["army_size"]["value"], before["value"].get<double>() + 1.0);
    EXPECT_EQ(state["battle_started"], false);
    EXPECT_EQ(state["stage"], 0);
    const std::vector<json> line = Soldiers(state, PlayedGame::FRIENDLY, 0);
    EXPECT_EQ(line.size(), armySize + 1) << "one more soldier at once: " << state.dump();
    for (const json& soldier : line) {
        EXPECT_EQ(soldier["has_weapon"], false) << "the restart takes the drawn weapon back";
        EXPECT_EQ(soldier["state"], "WAITING_FOR_WEAPON");
    }
    EXPECT_EQ(Soldiers(state, PlayedGame::ENEMY, 0).size(), enemies);
    // The number of enemies is the same before and after, so only new ids can show that they were
    // placed again.
    for (const json& soldier : state["soldiers"]) {
        EXPECT_EQ(std::count(firstIds.begin(), firstIds.end(), soldier["id"].get<int64_t>()), 0) << "placed afresh";
    }

    ASSERT_TRUE(game.Press("UpgradePanelClose"));
    game.Step(40);
    // The count covers the whole line, three for the shipped army of two plus one, so nobody kept
    // a weapon from before the restart.
    EXPECT_EQ(game.ArmWaitingSoldiers(), static_cast<int>(armySize + 1));
    state = game.Step(2);
    ASSERT_EQ(state["battle_started"], true);
    const json upgrades = state["upgrades"];
    const int64_t coins = state["coins"].get<int64_t>();
    // Press reports false when it cannot press the control. The state read afterwards confirms
    // that the attempts changed neither coins nor upgrades.
    EXPECT_FALSE(game.Press("army_size")) << "no upgrade during a battle";
    EXPECT_FALSE(game.Press("UpgradePanelOpen"));
    state = game.Step(2);
    EXPECT_EQ(state["upgrades"], upgrades);
    EXPECT_EQ(state["coins"].get<int64_t>(), coins);
    EXPECT_EQ(state["battle_started"], true);
    // This holds only while nobody has fallen, so few frames may pass between the start of the
    // battle and this check.
    EXPECT_EQ(Soldiers(state, PlayedGame::FRIENDLY, 0).size(), armySize + 1) << "the fight goes on with the same line";
    game.Quit();
}
