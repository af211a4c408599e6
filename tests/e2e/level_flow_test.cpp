/*
 * Runs the game as a separate headless process and follows a level through the JSON state it
 * reports. Two tests talk to the driver process directly, with frame steps and strokes given as
 * points; the other two go through PlayedGame, which steps, arms waiting soldiers and presses
 * controls. Each run gets a new temporary data directory, so no progress passes from one to
 * another. A state is a snapshot, so it is asked for again once a stroke, a press or a step may
 * have changed it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/support/driver_process.h"
#include "tests/support/played_game.h"

using nlohmann::json;

namespace {

json State(DriverProcess& game) { return game.Send({{"cmd", "state"}}); }

}  // namespace

// Five frames are enough for the level to be built, and the seed is fixed so that the second run
// at the end can be compared with this one.
TEST(LevelFlowEndToEnd, AFreshInstallBuildsLevelOneAndShowsItInTheState) {
    const std::string dataDir = MakeTempDir("sf-levels-e2e");
    DriverProcess game({"--headless", "--drive", "--seed", "1", "--data-dir", dataDir});
    ASSERT_EQ(game.Send({{"cmd", "step"}, {"frames", 5}})["ok"], true);
    const json state = State(game);

    // Another count stops the test here, because the loop below reads entries 0 to 2.
    ASSERT_EQ(state["stages"].size(), 3u) << state.dump();   // level 1: two stages and the castle
    const char* ids[] = {"stage_basic", "stage_basic", "stage_castle"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(state["stages"][i]["index"], i);
        EXPECT_EQ(state["stages"][i]["id"], ids[i]);
        // Stages stand 30 apart along z, so the three are expected at 0, 30 and 60.
        EXPECT_EQ(state["stages"][i]["z"], 30.0 * static_cast<double>(i));
    }
    EXPECT_EQ(state["active_stage"], 0);
    EXPECT_EQ(state["battle_started"], false);
    // The camera sits 9 short of its stage along z, here 0 - 9 = -9; the checks for later stages
    // add 30 per stage to the same offset.
    EXPECT_EQ(state["camera"], json::array({0.0, 11.0, -9.0}));
    EXPECT_EQ(state["screens"], json::array({"Prefabs/Screens/GameScreen"}));

    const json& rect = state["drawing_rect"];
    // A rectangle that is not an object would make the typed reads below throw, so the test stops
    // with the state printed instead.
    ASSERT_TRUE(rect.is_object()) << state.dump();
    EXPECT_GT(rect["w"].get<double>(), 500.0);
    // y counts from the bottom here: the upper edge, y + h, must stay below half of 1280, which is
    // 640.
    EXPECT_LT(rect["y"].get<double>() + rect["h"].get<double>(), 1280.0 * 0.5) << "the drawing area is in the lower part";

    // Team 0 is the player's side; any other team is counted as an enemy.
    int friendlies = 0, enemies = 0;
    for (const json& soldier : state["soldiers"]) {
        EXPECT_EQ(soldier["stage"], 0);
        EXPECT_EQ(soldier["health"], soldier["total_health"]);
        EXPECT_EQ(soldier["pos"].size(), 3u);
        if (soldier["team"] == 0) {
            ++friendlies;
            EXPECT_EQ(soldier["state"], "WAITING_FOR_WEAPON");
            EXPECT_EQ(soldier["has_weapon"], false);
            // The player's line stands at z 4 and the enemies beyond z 9, so the two sides start
            // more than 5 apart.
            EXPECT_EQ(soldier["pos"][2], 4.0);
        } else {
            ++enemies;
            EXPECT_EQ(soldier["state"], "IDLE");
            EXPECT_GT(soldier["pos"][2].get<double>(), 9.0);
        }
    }
    EXPECT_EQ(friendlies, 2) << "the army_size upgrade starts at two soldiers";
    EXPECT_EQ(enemies, 2) << "level 1's first stage has two enemies";

    // Ids are instance ids: the same seed gives the same ones.
    DriverProcess again({"--headless", "--drive", "--seed", "1", "--data-dir", MakeTempDir("sf-levels-e2e")});
    // The data directory is a new one, because a save left by the first game could change what
    // this one builds.
    again.Send({{"cmd", "step"}, {"frames", 5}});
    // Whole arrays are compared, so the order, ids and positions must agree and not just the
    // counts.
    EXPECT_EQ(State(again)["soldiers"], state["soldiers"]);
}

// Two soldiers wait at the start, so the battle must still be closed after one stroke and open
// after the second.
TEST(LevelFlowEndToEnd, StrokesInTheDrawingAreaArmTheLineAndStartTheBattle) {
    DriverProcess game({"--headless", "--drive", "--seed", "3", "--data-dir", MakeTempDir("sf-levels-e2e")});
    game.Send({{"cmd", "step"}, {"frames", 5}});
    const json rect = State(game)["drawing_rect"];
    ASSERT_TRUE(rect.is_object());
    // The stroke covers the middle 60 percent of the width at mid height: in a rectangle at x 0
    // and 1000 wide it would run from 200 to 800.
    const double x0 = rect["x"].get<double>() + rect["w"].get<double>() * 0.2;
    const double x1 = rect["x"].get<double>() + rect["w"].get<double>() * 0.8;
    const double y = rect["y"].get<double>() + rect["h"].get<double>() * 0.5;
    json points = json::array();
    // Twenty-one points evenly spaced in x. The sine runs from 0 to 6 radians, almost one full
    // wave, and moves y by at most 40 either way.
    for (int i = 0; i <= 20; ++i) points.push_back({x0 + (x1 - x0) * i / 20.0, y + 40.0 * std::sin(i * 0.3)});

    ASSERT_EQ(game.Send({{"cmd", "draw"}, {"points", points}})["ok"], true);
    json state = State(game);
    int armed = 0;
    // The condition adds 1 for an armed friendly soldier and 0 for the rest.
    for (const json& soldier : state["soldiers"]) armed += soldier["team"] == 0 && soldier["has_weapon"] == true;
    EXPECT_EQ(armed, 1) << state.dump();
    EXPECT_EQ(state["battle_started"], false);

    // The same points are sent again so that the two weights can be compared for exact equality.
    game.Send({{"cmd", "draw"}, {"points", points}});
    game.Send({{"cmd", "step"}, {"frames", 2}});
    state = State(game);
    EXPECT_EQ(state["battle_started"], true) << "the second stroke arms the last of the two";
    std::vector<double> weights;
    for (const json& soldier : state["soldiers"]) {
        // A soldier that reports no weight gives -1, which fails the check against 0 below instead
        // of throwing.
        if (soldier["team"] == 0) weights.push_back(soldier.value("weapon_weight", -1.0));
    }
    ASSERT_EQ(weights.size(), 2u) << state.dump();
    EXPECT_GE(weights[0], 0.0) << "an armed soldier reports its weapon's weight";
    EXPECT_EQ(weights[0], weights[1]) << "two equal strokes weigh the same";
    for (const json& soldier : state["soldiers"]) {
        if (soldier["team"] == 0) {
            EXPECT_EQ(soldier["state"], "SEARCHING");
        }
    }
    game.Send({{"cmd", "step"}, {"frames", 100}});
    EXPECT_NEAR(State(game)["camera"][2].get<double>(), -9.0 + 7.5, 1e-4) << "the camera moved into the battle";
}

// A fresh install played as a player would: one stroke per waiting soldier, the battles fought
// by the soldiers, the camera carried on to each next stage with the army filled up, on to the
// castle; then the level-complete screen, continue, and level 2.
TEST(LevelFlowEndToEnd, AFreshInstallPlaysLevelOneToTheCastleAndContinuesIntoLevelTwo) {
    PlayedGame game(MakeTempDir("sf-levels-e2e"));
    json state = game.Step(5);
    // Read from the game and not written as 2, so the later checks follow the upgrade's starting
    // value.
    const int armySize = static_cast<int>(state["upgrades"]["army_size"]["value"].get<double>());
    const size_t stageCount = state["stages"].size();
    ASSERT_GE(stageCount, 2u) << state.dump();

    std::vector<int> activeStages;
    std::set<std::string> clips;
    int strokes = 0;
    // Clips go into a set because it only matters whether each was heard, not how often.
    const auto hear = [&clips](const json& s) {
        for (const json& play : s["audio"]["plays"]) clips.insert(play["clip"].get<std::string>());
    };
    const json playing = json::array({"Prefabs/Screens/GameScreen"});
    // Ends when another screen replaces the game screen or after 3600 frames, one minute at 60
    // frames a second. The assertion after the loop tells the two apart.
    for (int frames = 0; frames < 60 * 60 && state["screens"] == playing; frames += 20) {
        strokes += game.ArmWaitingSoldiers();
        state = game.Step(20);
        hear(state);
        if (!state["active_stage"].is_number()) continue;
        const int active = state["active_stage"].get<int>();
        // A stage is noted once, when it first becomes active; emptiness is tested first because
        // back() needs an element.
        if (!activeStages.empty() && activeStages.back() == active) continue;
        SCOPED_TRACE("stage " + std::to_string(active) + " began");
        activeStages.push_back(active);
        const std::vector<json> line = Soldiers(state, PlayedGame::FRIENDLY);
        EXPECT_EQ(line.size(), static_cast<size_t>(armySize)) << "the army is filled up: " << state.dump();
        for (const json& soldier : line) {
            EXPECT_EQ(soldier["stage"], active);
        }
        // For stage 1 the bound is 30 - 9 - 0.001 = 20.999. It is only a lower bound, as the
        // camera may already have moved on into the battle.
        EXPECT_GE(state["camera"][2].get<double>(), 30.0 * active - 9.0 - 1e-3) << "the camera came on to the stage";
    }
    ASSERT_EQ(state["screens"], json::array({"Prefabs/Screens/LevelCompleteScreen"})) << state.dump();
    EXPECT_EQ(state["castle"]["fallen"], true);
    // The counter starts at 0, so 1 means that the first level is done.
    EXPECT_EQ(state["level"], 1) << "the castle fell and the level was completed";
    EXPECT_EQ(state["stage"], 0);
    std::vector<int> everyStage(stageCount);
    for (size_t i = 0; i < stageCount; ++i) everyStage[i] = static_cast<int>(i);
    EXPECT_EQ(activeStages, everyStage) << "every stage was played in turn";
    EXPECT_GE(strokes, armySize) << "every soldier that waited was armed by a stroke of its own";
    EXPECT_GT(state["coins"].get<int64_t>(), 0) << "the kills were paid";
    hear(game.Step(5));
    for (const char* clip : {"weapon_drawn", "body_hit", "death", "coin", "castle_explosion", "level_complete"}) {
        EXPECT_TRUE(clips.count(clip)) << "no \"" << clip << "\" was heard in a whole level";
    }

    const int64_t coinsBefore = state["coins"].get<int64_t>();
    // Taken now, because state is replaced by level 2's below.
    const std::vector<int64_t> levelOneIds = SoldierIds(state);
    ASSERT_TRUE(game.Press("LevelCompleteContinue"));
    const int64_t paid = game.Step(1)["coins"].get<int64_t>() - coinsBefore;
    EXPECT_GT(paid, 0) << "continue pays the level reward";
    // The result is left unchecked, since the control may be gone; what counts is that the coins
    // do not rise again.
    game.Press("LevelCompleteContinue");   // during the outro, if the control is still there
    state = game.Step(120);
    EXPECT_EQ(state["coins"].get<int64_t>(), coinsBefore + paid) << "the reward is paid once";
    EXPECT_EQ(state["screens"], playing);
    EXPECT_EQ(state["level"], 1);
    ASSERT_GE(state["stages"].size(), 2u) << state.dump();
    for (size_t i = 0; i < state["stages"].size(); ++i) EXPECT_EQ(state["stages"][i]["z"], 30.0 * static_cast<double>(i));
    EXPECT_EQ(state["stages"].back()["id"], "stage_castle");
    EXPECT_EQ(state["active_stage"], 0);
    EXPECT_EQ(state["battle_started"], false);
    EXPECT_EQ(state["camera"], json::array({0.0, 11.0, -9.0})) << "the camera is back at the first stage";
    EXPECT_TRUE(DrawingAreaShown(state));
    EXPECT_EQ(Soldiers(state, PlayedGame::FRIENDLY, 0).size(), static_cast<size_t>(armySize));
    EXPECT_FALSE(Soldiers(state, PlayedGame::ENEMY, 0).empty());
    for (const json& soldier : state["soldiers"]) {
        EXPECT_EQ(soldier["stage"], 0);
        EXPECT_EQ(soldier["state"], soldier["team"] == 0 ? "WAITING_FOR_WEAPON" : "IDLE");
        EXPECT_EQ(std::count(levelOneIds.begin(), levelOneIds.end(), soldier["id"].get<int64_t>()), 0)
            << "level 2 is built afresh";
    }
    EXPECT_EQ(game.ArmWaitingSoldiers(), armySize);
    EXPECT_EQ(game.Step(2)["battle_started"], true) << "level 2 plays";
}

// The castle is brought down by the army's blows, not by its time limit (6 s after the battle
// starts): the starting two soldiers knock enough pieces away before the limit, a full army of ten
// well before it.
TEST(LevelFlowEndToEnd, TheCastleFallsToTheArmysBlowsBeforeItsTimeLimit) {
    constexpr int LIMIT_FRAMES = 360;   // 6 s at the driver's 60 frames a second
    constexpr int MOVED_TO_FALL = 20;
    // The bounds come to 360 - 30 = 330 frames for two soldiers and 360 * 3 / 4 = 270 for ten.
    const struct {
        int army;
        int fallenWithin;   // frames after the battle start
    } cases[] = {{2, LIMIT_FRAMES - 30}, {10, LIMIT_FRAMES * 3 / 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("an army of " + std::to_string(c.army));
        const std::string dir = MakeTempDir("sf-castle-e2e");
        // Starts at stage 2, level 1's castle. Upgrade level 0 already gives two soldiers, so an
        // army of ten needs level 10 - 2 = 8.
        WriteEarlierSave(dir, {{"progress_manager_stage", 2}, {"upgrade_manager_upgradearmy_size", c.army - 2}}, json::object());
        PlayedGame game(dir);
        ASSERT_EQ(game.Step(5)["castle"]["fallen"], false);
        EXPECT_EQ(game.ArmWaitingSoldiers(), c.army);
        json state = game.State();
        ASSERT_EQ(state["battle_started"], true) << state.dump();
        int frames = 0;
        // Single steps make the count exact. The ten frames past the limit let a castle that fell
        // to the clock be seen as fallen, so the check on moved pieces can report it.
        while (state["castle"]["fallen"] == false && frames < LIMIT_FRAMES + 10) {
            state = game.Step(1);
            ++frames;
        }
        EXPECT_EQ(state["castle"]["fallen"], true);
        EXPECT_GE(state["castle"]["moved"].get<int>(), MOVED_TO_FALL) << "fell to the clock after " << frames << " frames";
        EXPECT_LE(frames, c.fallenWithin);
    }
}
