// A whole stage played headless through the driver: the line is armed with two strokes, the
// battle is fought by the soldiers alone, and the stage ends either cleared (the progress moves
// to the next stage, the enemies' bonus rises, kills pay coins) or failed (the count of failures
// rises and the bonus falls). The same seed plays the same stage the same way, and the driver
// shows each soldier's chosen opponent.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/driver_process.h"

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

}  // namespace
