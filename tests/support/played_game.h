// PlayedGame: the game under the driver with the moves a player makes, for end-to-end tests that
// play stages through: step and read the state, press controls, draw a stroke in the drawing
// area and arm the soldiers that wait for a weapon. Also the readings those tests share (the
// soldiers of one side, a control's visibility) and a save as an earlier run left it.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/driver_process.h"

class PlayedGame {
public:
    static constexpr int FRIENDLY = 0;
    static constexpr int ENEMY = 1;

    // A headless driven game on this data folder with this seed.
    explicit PlayedGame(const std::string& dataDir, int seed = 1);

    DriverProcess& Process() { return m_game; }
    nlohmann::json State();
    nlohmann::json Step(int frames);   // steps, then answers the state after the frames
    // Presses a visible control; false when there is none of that name.
    bool Press(const std::string& control);
    // One round stroke in the middle of the drawing area; false when the driver refused it.
    bool DrawStroke();
    // One stroke per soldier of the current stage that waits for a weapon, while the drawing
    // area is on screen; answers how many strokes were drawn. Each stroke must arm exactly one.
    int ArmWaitingSoldiers();
    void Quit();   // the quit command, and a clean exit

private:
    DriverProcess m_game;
};

// The living soldiers of one side; on one stage unless stage is negative.
std::vector<nlohmann::json> Soldiers(const nlohmann::json& state, int team, int stage = -1);
std::vector<int64_t> SoldierIds(const nlohmann::json& state);
bool ControlVisible(const nlohmann::json& state, const std::string& name);
// The drawing area as the player can draw in it now (not hidden, not off the screen, not sliding).
bool DrawingAreaShown(const nlohmann::json& state);

// A save as an earlier run left it in this folder: both game buckets as plain tables.
void WriteEarlierSave(const std::string& dataDir, const nlohmann::json& submodule, const nlohmann::json& gameplay);
