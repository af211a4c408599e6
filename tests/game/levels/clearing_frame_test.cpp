// Deaths around the moment a stage is cleared: blows that land in the same frame as the last
// enemy's death, and a survivor felled while it walks into the next line. The level must go on
// in every case: the next stage is filled up and its battle starts.
#include <algorithm>

#include <gtest/gtest.h>

#include "game/army/army_manager.h"
#include "game/army/friendly_soldier.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_state_report.h"
#include "tests/game/levels/level_flow_fixture.h"

namespace {

// Frames until the next battle start is announced, or the limit.
int FramesUntilBattle(LevelFlowFixture& game, int limit) {
    game.events.clear();
    int frames = 0;
    while (std::find(game.events.begin(), game.events.end(), "BattleStart") == game.events.end() && frames < limit) {
        game.Frames(1);
        ++frames;
    }
    return frames;
}

// As the driver's state tells it.
bool DrawingAreaShown() {
    nlohmann::json state;
    LevelStateReport::Fill(state);
    return state.value("drawing_shown", false);
}

TEST_F(LevelFlowFixture, AFriendlyFelledInTheClearingFrameIsNoSurvivorAndTheLineIsFilledUp) {
    Start(0, 0);
    ASSERT_GE(ArmySize(), 2);
    ArmAll();
    const std::vector<Ref<SoldierBase>> army = Army()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID);
    army.front()->KillSoldier();   // struck down, and in the same frame the last enemy falls
    Army()->KillAllTeam(ArmyManager::ENEMY_ID);
    ASSERT_EQ(CurrentStage(), 1);
    EXPECT_FALSE(Army()->DidAllSurviveLastStage()) << "the fallen soldier is not counted as a survivor";
    EXPECT_EQ(Army()->GetTeamAliveCount(ArmyManager::FRIENDLY_ID), ArmySize()) << "the survivors and one recruit";

    EXPECT_EQ(FramesUntilBattle(*this, 200), 200) << "the recruit waits for its weapon";
    EXPECT_TRUE(DrawingAreaShown()) << "so the player can draw it one";
    ArmOne();
    EXPECT_TRUE(LevelManager::Instance()->BattleStarted());
}

TEST_F(LevelFlowFixture, ADeadSoldiersBlowInTheClearingFrameFellsNobody) {
    Start(0, 0);
    ArmAll();
    const std::vector<Ref<SoldierBase>> enemies = Army()->GetAllAliveUnits(ArmyManager::ENEMY_ID);
    for (const Ref<SoldierBase>& enemy : enemies) enemy->KillSoldier();
    SoldierBase* last = enemies.back().Get();
    ASSERT_EQ(CurrentStage(), 1);
    // The last enemy is dead but still in the scene until the frame ends; its weapon's rays run on.
    SoldierBase* survivor = Army()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID).front().Get();
    const float health = survivor->CurrentHealth();
    last->TryDoDamage(survivor);
    last->TryToKnockBack(survivor);
    EXPECT_FLOAT_EQ(survivor->CurrentHealth(), health);
    EXPECT_FALSE(survivor->IsPushed());
}

TEST_F(LevelFlowFixture, ASurvivorFelledOnItsWayIntoLineDoesNotHoldUpTheBattle) {
    Start(0, 0);
    ASSERT_GE(ArmySize(), 2);
    ArmAll();
    Army()->KillAllTeam(ArmyManager::ENEMY_ID);
    ASSERT_TRUE(Army()->DidAllSurviveLastStage());
    Frames(30);
    Army()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID).back()->KillSoldier();
    // The rest arrive 1.5 s after the clear; the battle check follows one frame later.
    EXPECT_LE(FramesUntilBattle(*this, 200), 63);
}

}  // namespace
