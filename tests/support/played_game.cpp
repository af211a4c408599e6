/*
 * Each move a player makes becomes one JSON command to the driver process, and its effect is
 * judged from the state the game reports next. ArmWaitingSoldiers builds on DrawStroke and State,
 * using the counting helpers to check each stroke, while the free functions that filter soldiers
 * and controls only read a state already fetched. WriteEarlierSave stands apart: it writes the
 * preferences file directly, without a running game.
 */
#include "tests/support/played_game.h"

#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

constexpr double STROKE_RADIUS = 100.0;   // screen pixels
constexpr int STROKE_POINTS = 11;

int ArmedOnStage(const json& state, int stage) {
    int armed = 0;
    for (const json& soldier : Soldiers(state, PlayedGame::FRIENDLY, stage)) armed += soldier["has_weapon"] == true;
    return armed;
}

int WaitingOnStage(const json& state, int stage) {
    int waiting = 0;
    for (const json& soldier : Soldiers(state, PlayedGame::FRIENDLY, stage)) {
        waiting += soldier["has_weapon"] == false && soldier["state"] == "WAITING_FOR_WEAPON";
    }
    return waiting;
}

}  // namespace

PlayedGame::PlayedGame(const std::string& dataDir, int seed)
    : m_game({"--headless", "--drive", "--seed", std::to_string(seed), "--data-dir", dataDir}) {}

json PlayedGame::State() { return m_game.Send({{"cmd", "state"}}); }

json PlayedGame::Step(int frames) {
    const json answer = m_game.Send({{"cmd", "step"}, {"frames", frames}});
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    return State();
}

bool PlayedGame::Press(const std::string& control) {
    return m_game.Send({{"cmd", "press"}, {"control", control}})["ok"] == true;
}

bool PlayedGame::DrawStroke() {
    const json rect = State()["drawing_rect"];
    // A missing drawing_rect also reads as null here, since State() returns a non-const temporary;
    // either way no stroke is sent.
    if (!rect.is_object()) return false;
    const double cx = rect["x"].get<double>() + rect["w"].get<double>() * 0.5;
    const double cy = rect["y"].get<double>() + rect["h"].get<double>() * 0.5;
    json points = json::array();
    for (int i = 0; i < STROKE_POINTS; ++i) {
        // The last point, i = 10, lies at 6.3 radians against about 6.283 for a whole circle, so
        // the stroke ends under 2 pixels from its start.
        const double angle = 0.63 * i;   // nearly a full turn
        points.push_back({cx + STROKE_RADIUS * std::cos(angle), cy + STROKE_RADIUS * std::sin(angle)});
    }
    return m_game.Send({{"cmd", "draw"}, {"points", points}})["ok"] == true;
}

int PlayedGame::ArmWaitingSoldiers() {
    int strokes = 0;
    for (json state = State(); DrawingAreaShown(state) && WaitingOnStage(state, state["stage"].get<int>()) > 0;) {
        const int stage = state["stage"].get<int>();
        const int armed = ArmedOnStage(state, stage);
        EXPECT_TRUE(DrawStroke());
        ++strokes;
        state = State();   // the stroke's last frame handed the weapon out
        EXPECT_EQ(ArmedOnStage(state, stage), armed + 1) << "one stroke arms one soldier: " << state.dump();
        // EXPECT_EQ does not stop the loop, so without this break a stroke that arms nobody could
        // be repeated for ever.
        if (ArmedOnStage(state, stage) != armed + 1) break;
    }
    return strokes;
}

void PlayedGame::Quit() {
    EXPECT_EQ(m_game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(m_game.Wait(), 0) << m_game.Stderr();
}

std::vector<json> Soldiers(const json& state, int team, int stage) {
    std::vector<json> found;
    for (const json& soldier : state["soldiers"]) {
        if (soldier["team"] == team && (stage < 0 || soldier["stage"] == stage)) found.push_back(soldier);
    }
    return found;
}

std::vector<int64_t> SoldierIds(const json& state) {
    std::vector<int64_t> ids;
    for (const json& soldier : state["soldiers"]) ids.push_back(soldier["id"].get<int64_t>());
    return ids;
}

bool ControlVisible(const json& state, const std::string& name) {
    for (const json& control : state["controls"]) {
        if (control["name"] == name && control["visible"] == true) return true;
    }
    return false;
}

// A state without the key counts as not shown.
bool DrawingAreaShown(const json& state) { return state.value("drawing_shown", false); }

void WriteEarlierSave(const std::string& dataDir, const json& submodule, const json& gameplay) {
    // Each bucket is dumped to text first and stored as a string under "s", so {"a":1} ends up in
    // the file as "{\"a\":1}", JSON inside JSON.
    const json prefs = {{"BUCKET_GAMEPLAYSUBMODULE", {{"s", submodule.dump()}}},
                        {"BUCKET_GAMEPLAY", {{"s", gameplay.dump()}}}};
    std::ofstream(dataDir + "/prefs.json") << prefs.dump();
}
