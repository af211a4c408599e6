// A whole stage played headless through the driver: the line is armed with two strokes, the
// battle is fought by the soldiers alone, and the stage ends either cleared (the progress moves
// to the next stage, the enemies' bonus rises, kills pay coins) or failed (the count of failures
// rises and the bonus falls). The same seed plays the same stage the same way, and the driver
// shows each soldier's chosen opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/driver_process.h"
#include "tests/support/played_game.h"

using nlohmann::json;

namespace {

json State(DriverProcess& game) { return game.Send({{"cmd", "state"}}); }

int Alive(const json& state, int team, int stage) {
    int count = 0;
    for (const json& soldier : state["soldiers"]) count += soldier["team"] == team && soldier["stage"] == stage;
    return count;
}

// Whether some soldier's target is a living soldier of the other side.
bool SomeoneTargetsAnOpponent(const json& state) {
    for (const json& soldier : state["soldiers"]) {
        if (soldier["target"].is_null()) continue;
        for (const json& other : state["soldiers"]) {
            if (other["id"] == soldier["target"] && other["team"] != soldier["team"]) return true;
        }
    }
    return false;
}

struct Result {
    bool targeted = false;
    bool cleared = false;
    bool failed = false;
    int seconds = 0;
    json state;
};

Result PlayFirstStage(int seed) {
    DriverProcess game({"--headless", "--drive", "--seed", std::to_string(seed), "--data-dir", MakeTempDir("sf-stage-e2e")});
    game.Send({{"cmd", "step"}, {"frames", 5}});
    const json rect = State(game)["drawing_rect"];
    const double x0 = rect["x"].get<double>() + rect["w"].get<double>() * 0.3;
    const double y0 = rect["y"].get<double>() + rect["h"].get<double>() * 0.2;
    const double y1 = rect["y"].get<double>() + rect["h"].get<double>() * 0.9;
    json points = json::array();
    for (int i = 0; i <= 20; ++i) points.push_back({x0 + 30.0 * std::sin(i * 0.2), y0 + (y1 - y0) * i / 20.0});
    game.Send({{"cmd", "draw"}, {"points", points}});
    game.Send({{"cmd", "draw"}, {"points", points}});
    Result r;
    for (r.seconds = 0; r.seconds < 120 && !r.cleared && !r.failed; ++r.seconds) {
        game.Send({{"cmd", "step"}, {"frames", 60}});
        r.state = State(game);
        r.targeted |= SomeoneTargetsAnOpponent(r.state);
        r.cleared = r.state["stage"] == 1;
        r.failed = r.state["failed_in_a_row"] == 1;
    }
    return r;
}

TEST(StageEndToEnd, TheSoldiersFightAStageToItsEndTheSameWayForOneSeed) {
    const Result first = PlayFirstStage(5);
    ASSERT_TRUE(first.cleared || first.failed) << "no outcome in two minutes: " << first.state.dump();
    EXPECT_NE(first.cleared, first.failed);
    EXPECT_TRUE(first.targeted) << "the driver shows who fights whom";
    const json& bonus = first.state["enemy_bonus"];
    if (first.cleared) {
        EXPECT_EQ(Alive(first.state, 1, 0), 0) << "every enemy of the stage is dead";
        EXPECT_GT(bonus["damage"].get<double>(), 0.0) << "a won stage raises the enemies' bonus";
        EXPECT_EQ(first.state["failed_in_a_row"], 0);
    } else {
        EXPECT_EQ(Alive(first.state, 0, 0), 0) << "every friendly of the stage is dead";
        EXPECT_LT(bonus["damage"].get<double>(), 0.0) << "a lost stage lowers the enemies' bonus";
        EXPECT_GT(first.state["coins"].get<int64_t>(), 0) << "and pays the fail reward";
    }
    const Result again = PlayFirstStage(5);
    EXPECT_EQ(again.seconds, first.seconds);
    EXPECT_EQ(again.cleared, first.cleared);
    EXPECT_EQ(again.state["soldiers"], first.state["soldiers"]);
}

// A lost stage as the player sees it: the try-again caption, the fade to black 2.5 s later, and
// behind the black the same stage placed afresh with the army unarmed, ready to be drawn for again.
// Level 10's first stage is far too strong for the two starting soldiers.
TEST(StageEndToEnd, ALostStageSaysTryAgainAndRestartsUnarmedBehindTheFade) {
    constexpr int RESET_FRAMES = 150;   // 2.5 s at the driver's 60 frames a second
    constexpr int STEP = 10;
    const std::string dir = MakeTempDir("sf-stage-e2e");
    WriteEarlierSave(dir, {{"progress_manager_level", 9}}, json::object());
    PlayedGame game(dir);
    const json start = game.Step(5);
    const size_t armySize = Soldiers(start, PlayedGame::FRIENDLY, 0).size();
    const size_t enemies = Soldiers(start, PlayedGame::ENEMY, 0).size();
    ASSERT_GT(enemies, 2 * armySize) << "the stage must be one the army loses: " << start.dump();
    EXPECT_EQ(start["game_screen"], json({{"try_again", false}, {"fade", 0.0}}));
    EXPECT_EQ(game.ArmWaitingSoldiers(), static_cast<int>(armySize));

    json state = game.State();
    for (int frames = 0; frames < 60 * 60 && state["failed_in_a_row"] == 0; frames += STEP) state = game.Step(STEP);
    ASSERT_EQ(state["failed_in_a_row"], 1) << "the stage was not lost: " << state.dump();
    const int failedBy = state["frame"].get<int>();   // the stage failed within the last STEP frames
    EXPECT_TRUE(Soldiers(state, PlayedGame::FRIENDLY).empty());
    EXPECT_EQ(state["game_screen"]["try_again"], true) << "a lost stage says try again";

    state = game.Step(RESET_FRAMES - STEP - 1);
    EXPECT_EQ(state["game_screen"], json({{"try_again", true}, {"fade", 0.0}})) << "still waiting out the delay";
    EXPECT_TRUE(Soldiers(state, PlayedGame::FRIENDLY).empty());
    while (state["game_screen"]["fade"] == 0.0 && state["frame"].get<int>() < failedBy + RESET_FRAMES + STEP) state = game.Step(1);
    EXPECT_GT(state["game_screen"]["fade"].get<double>(), 0.0) << "the fade begins 2.5 s after the loss";
    EXPECT_LE(state["frame"].get<int>(), failedBy + RESET_FRAMES + 1);

    const std::vector<int64_t> lostIds = SoldierIds(state);
    while (Soldiers(state, PlayedGame::FRIENDLY).empty() && state["game_screen"]["fade"].get<double>() > 0.0) state = game.Step(1);
    EXPECT_GT(state["game_screen"]["fade"].get<double>(), 0.99) << "the stage is placed afresh while the screen is black";
    EXPECT_EQ(state["stage"], 0);
    EXPECT_EQ(state["active_stage"], 0);
    EXPECT_EQ(state["battle_started"], false);
    EXPECT_EQ(state["game_screen"]["try_again"], false);
    EXPECT_EQ(state["camera"], json::array({0.0, 11.0, -9.0})) << "the camera is back at the stage";
    const std::vector<json> line = Soldiers(state, PlayedGame::FRIENDLY, 0);
    EXPECT_EQ(line.size(), armySize);
    for (const json& soldier : line) EXPECT_EQ(soldier["has_weapon"], false);
    EXPECT_EQ(Soldiers(state, PlayedGame::ENEMY, 0).size(), enemies) << "every enemy is back";
    for (const json& enemy : Soldiers(state, PlayedGame::ENEMY, 0)) {
        EXPECT_EQ(enemy["health"], enemy["total_health"]);
        EXPECT_EQ(std::count(lostIds.begin(), lostIds.end(), enemy["id"].get<int64_t>()), 0) << "placed afresh";
    }

    for (int frames = 0; frames < 120 && state["game_screen"]["fade"] != 0.0; ++frames) state = game.Step(1);
    EXPECT_EQ(state["game_screen"]["fade"], 0.0) << "the screen fades back in";
    EXPECT_TRUE(DrawingAreaShown(state));
    EXPECT_EQ(state["tutorial"]["death_ftue_finished"], true) << "the stage start after losses showed the second tutorial";
    EXPECT_EQ(state["failed_in_a_row"], 1);
    for (const json& soldier : state["soldiers"]) {
        EXPECT_EQ(soldier["state"], soldier["team"] == PlayedGame::FRIENDLY ? "WAITING_FOR_WEAPON" : "IDLE");
    }
    EXPECT_EQ(game.ArmWaitingSoldiers(), static_cast<int>(armySize));
    EXPECT_EQ(game.Step(2)["battle_started"], true) << "the restarted stage plays again";
}

}  // namespace
