/*
 * Plays levels from a saved start through battles, clears, failures and purchases, and compares
 * the event order, unit counts, camera, money and saved values. Arming the whole line starts a
 * battle, and killing a team outright ends it, with the outcome announced inside that same call.
 * What follows an outcome (the glide, the pause, the fade, the coins) happens over time and needs
 * Frames to move on. Several tests clear the events between steps, so a check on the first or last
 * entry speaks only of what came after. Most expected amounts are read from the authored data and
 * follow it when it changes.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/qorvin.h"
#include "engine/base/log.h"
#include "engine/ui/text.h"
#include "game/army/army_manager.h"
#include "game/army/friendly_soldier.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_screen_manager.h"
#include "game/flow/gameplay_events.h"
#include "toolkit/ui/screen_manager.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_state_report.h"
#include "game/levels/stage_controller.h"
#include "tests/game/levels/level_flow_fixture.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay.h"

using QVCore::Qorvin;

TEST(LevelIndex, LoopsBackOverTheEntriesBelowTheLast) {
    struct Case { const char* what; int count; int step; std::vector<std::pair<int, int>> levelToEntry; };
    // With ten entries and step 3, levels below 9 keep their own index; from 9 on, entries 6, 7
    // and 8 repeat and the last entry is left out, so level 300 gives 6 + (300 - 9) % 3 = 6. With
    // three entries and step 5 the loop can hold just entries 0 and 1, so levels 2 and 4 both land
    // on 0.
    const Case cases[] = {
        {"ten entries, step 3", 10, 3, {{0, 0}, {8, 8}, {9, 6}, {10, 7}, {11, 8}, {12, 6}, {13, 7}, {300, 6}}},
        {"a step of 0 acts as 1", 10, 0, {{8, 8}, {9, 8}, {10, 8}, {57, 8}}},
        {"a single entry is always chosen", 1, 3, {{0, 0}, {1, 0}, {5, 0}}},
        {"a step beyond the list clamps to the first", 3, 5, {{1, 1}, {2, 0}, {4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [level, entry] : c.levelToEntry) {
            EXPECT_EQ(LevelManager::AdjustedLevelIndex(level, c.count, c.step), entry) << "level " << level;
        }
    }
}

TEST_F(LevelFlowFixture, FirstStartBuildsTheStageRowAndAnnouncesItInOrder) {
    Start(0, 0);
    const LevelScriptable& level = Data().levels.levels[0];
    LevelManager* levels = LevelManager::Instance();
    // The row is one longer than the authored list, because a closing castle stage is added that
    // the list does not name.
    ASSERT_EQ(levels->ActiveStageCount(), static_cast<int>(level.m_levelStages.size()) + 1);
    for (int i = 0; i < levels->ActiveStageCount(); ++i) {
        StageController* stage = levels->StageAt(i);
        ASSERT_NE(stage, nullptr);
        // Stages stand 30 units apart along z, so stage 2 is at 60. The camera and soldier
        // positions expected in later tests build on this spacing.
        EXPECT_EQ(stage->GetTransform().Position().z, 30.0f * static_cast<float>(i));
        EXPECT_EQ(stage->StageIndex(), i);
        const bool last = i + 1 == levels->ActiveStageCount();
        EXPECT_EQ(stage->GetGameObject().Name(), last ? "stage_castle" : level.m_levelStages[static_cast<size_t>(i)].TemplateID());
    }
    EXPECT_EQ(events, (std::vector<std::string>{"LevelGenerated", "GameStarted", "StageStarted 0"}));
    EXPECT_EQ(levels->ActiveStageController(), levels->StageAt(0));
    EXPECT_EQ(Army()->GetTeamAliveCount(ArmyManager::FRIENDLY_ID), ArmySize());
    EXPECT_EQ(Army()->GetTeamAliveCount(ArmyManager::ENEMY_ID), static_cast<int>(level.m_levelStages[0].enemySpawnDatas.size()));
    // The resting camera of stage 0. Other tests add 30 to z for each stage and 7.5 for the
    // push-in at battle.
    EXPECT_EQ(CameraPosition(), Vec3(0.0f, 11.0f, -9.0f));
}

TEST_F(LevelFlowFixture, SavedStageTwoBuildsTheWholeLevelAndStartsThere) {
    Start(2, 2);
    LevelManager* levels = LevelManager::Instance();
    // Stages before the saved one are built as well; a later start changes which stage is active,
    // not how many there are.
    EXPECT_EQ(levels->ActiveStageCount(), static_cast<int>(Data().levels.levels[2].m_levelStages.size()) + 1);
    EXPECT_EQ(levels->ActiveStageController(), levels->StageAt(2));
    EXPECT_EQ(Army()->GetTeamAliveCount(ArmyManager::ENEMY_ID),
              static_cast<int>(Data().levels.levels[2].m_levelStages[2].enemySpawnDatas.size()));
    for (const Ref<SoldierBase>& soldier : Army()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID)) {
        // 60 is the z of stage 2, and the friendly line stands 4 units further along.
        EXPECT_EQ(soldier->GetTransform().Position().z, 60.0f + 4.0f);
    }
    EXPECT_EQ(CameraPosition(), Vec3(0.0f, 11.0f, -9.0f + 60.0f));
}

TEST_F(LevelFlowFixture, SavedStageBeyondTheLevelResumesAtItsLastStage) {
    // Capturing starts before Start, because the message is logged while the level is being set
    // up.
    LogCapture log;
    Start(0, 7);
    LevelManager* levels = LevelManager::Instance();
    const int last = levels->ActiveStageCount() - 1;
    EXPECT_EQ(levels->ActiveStageController(), levels->StageAt(last));
    // The progress itself is corrected along with the active stage, so whatever reads the current
    // stage afterwards gets an index that exists in the row.
    EXPECT_EQ(CurrentStage(), last);
    EXPECT_EQ(CameraPosition().z, -9.0f + 30.0f * static_cast<float>(last));
    EXPECT_TRUE(log.Contains("saved stage 7 is beyond"));
}

TEST_F(LevelFlowFixture, MissingStageTemplateStopsTheBuildWithALoggedErrorAndTheGameRunsOn) {
    LevelScriptable broken;
    // The first stage is valid on purpose: the build gets under way and then meets the unknown id,
    // which leaves a finished stage to take back.
    broken.m_levelStages.push_back({std::string("stage_basic"), {{3, LevelScriptable::Weapons::MACE}}});
    broken.m_levelStages.push_back({std::string("stage_swamp"), {{3, LevelScriptable::Weapons::MACE}}});
    levelsOverride = {broken};
    LogCapture log;
    Start(0, 0);
    // Half a second of further ticks shows that the managers cope with having no active stage.
    Frames(30);
    EXPECT_EQ(LevelManager::Instance()->ActiveStageCount(), 0);
    EXPECT_EQ(LevelManager::Instance()->ActiveStageController(), nullptr);
    EXPECT_TRUE(log.Contains("No StageController found with id: stage_swamp"));
    EXPECT_TRUE(log.Contains("level not built: no stage template \"stage_swamp\""));
    EXPECT_EQ(events, std::vector<std::string>{}) << "nothing is announced for a level that was not built";
    EXPECT_EQ(scene->FindObjectsOfType<StageController>().size(), 0u) << "the stage built before the gap is removed";
}

TEST_F(LevelFlowFixture, ArmingEveryFriendlyStartsTheBattleAndTheCameraPushesIn) {
    Start(0, 0);
    ArmAll();
    EXPECT_TRUE(LevelManager::Instance()->BattleStarted());
    // One frame runs per soldier, so those further back in the line get longer to start searching;
    // they need not all switch in the same frame.
    for (const Ref<SoldierBase>& soldier : Army()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID)) {
        Frames(1);
        EXPECT_EQ(soldier->GetCurrentState(), static_cast<int>(States::AIState::SEARCHING));
    }
    Frames(100);
    // The push-in covers 7.5 units, from -9 to -1.5. The check is repeated 30 frames later to
    // catch a camera that overshoots or drifts back.
    EXPECT_NEAR(CameraPosition().z, -9.0f + 7.5f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(CameraPosition().z, -9.0f + 7.5f, 1e-4f) << "the camera stays at the battle position";
}

TEST_F(LevelFlowFixture, SurvivorsWalkIntoLineAndTheBattleCheckWaitsOneFrame) {
    Start(0, 0);
    ArmAll();
    // Copied, not referenced: the same soldiers are compared with their places after the move,
    // whatever happens to the manager's own list in between.
    const std::vector<Ref<SoldierBase>> army = Army()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID);
    events.clear();
    // The last enemy's death clears the stage within this call, so the progress, the survivors and
    // the event can be checked before a single frame has run.
    Army()->KillAllTeam(ArmyManager::ENEMY_ID);
    ASSERT_EQ(CurrentStage(), 1);
    EXPECT_EQ(events.front(), "StageCleared 0");
    EXPECT_EQ(Army()->GetTeamAliveCount(ArmyManager::FRIENDLY_ID), ArmySize()) << "the survivors moved to stage 1";
    EXPECT_TRUE(Army()->DidAllSurviveLastStage());

    int frames = 0;
    // The limit of 400 frames ends the loop when the battle never starts; the upper bound below
    // then reports it as a failure instead of a hang.
    while (std::find(events.begin(), events.end(), "BattleStart") == events.end() && frames < 400) {
        Frames(1);
        ++frames;
    }
    // 1.5 s of walking at 60 frames a second, then the check one frame after the last arrival.
    EXPECT_GE(frames, 90);
    // 1.5 s at 60 frames a second is 90 frames, and the delayed check adds one. The rest is slack
    // for rounding in the summed frame times.
    EXPECT_LE(frames, 93);
    for (size_t i = 0; i < army.size(); ++i) {
        ASSERT_TRUE(army[i]);
        // Soldier i is expected in place i, so the move must keep the order of the line as well as
        // its size.
        const Vec3 place = LevelManager::Instance()->StageAt(1)->GetUnitPosition(0, static_cast<int>(i), ArmySize());
        EXPECT_LT(glm::distance(army[i]->GetTransform().Position(), place), 1e-4f) << "soldier " << i;
        EXPECT_EQ(army[i]->GetCurrentState(), static_cast<int>(States::AIState::SEARCHING)) << "a full army goes straight to battle";
    }
}

TEST_F(LevelFlowFixture, TheGlideCleansTheClearedStageThenPushesIntoTheNextBattle) {
    Start(0, 0);
    ArmAll();
    // Lets the push-in of the first battle finish, so that the glide sets out from z = -1.5 and
    // the bounds below hold.
    Frames(100);
    events.clear();
    Army()->KillAllTeam(ArmyManager::ENEMY_ID);
    // After 0.75 s the camera must lie strictly between the old battle position, -1.5, and the
    // resting position of stage 1, 21.
    Frames(45);
    EXPECT_GT(CameraPosition().z, -9.0f + 7.5f) << "the glide is under way";
    EXPECT_LT(CameraPosition().z, -9.0f + 30.0f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "StageStarted 1"), 0) << "stage 1 starts when the glide ends";
    // By 105 frames after the clear, the glide has ended and the survivors have reached their
    // line, so both events are due.
    Frames(60);
    const auto started = std::find(events.begin(), events.end(), "StageStarted 1");
    const auto battle = std::find(events.begin(), events.end(), "BattleStart");
    ASSERT_NE(started, events.end());
    ASSERT_NE(battle, events.end());
    Frames(120);
    // -9 + 30 + 7.5 = 28.5: a push-in measured from the old stage would stop 30 units short.
    EXPECT_NEAR(CameraPosition().z, -9.0f + 30.0f + 7.5f, 1e-4f) << "the push-in starts from the new stage position";
    // The fallen enemies of stage 0 must be out of the registry by now, or they would pile up from
    // stage to stage.
    EXPECT_EQ(Army()->Registry().at(0).at(ArmyManager::ENEMY_ID).size(), 0u);
}

TEST_F(LevelFlowFixture, AFailedStageResetsAfterAPauseAndFailuresAreCountedUntilAClear) {
    Start(0, 0);
    for (int fail = 1; fail <= 3; ++fail) {
        SCOPED_TRACE(fail);
        // Emptied in each round, so that the exact comparisons below see the events of this
        // failure alone.
        events.clear();
        Army()->KillAllTeam(ArmyManager::FRIENDLY_ID);
        EXPECT_EQ(Qorvin::GetInt(BucketGameplay::NUM_TIMES_FAILED_WITHOUT_SUCCESS, 0), fail);
        EXPECT_EQ(events, std::vector<std::string>{"StageFailed 0"});
        // 140 frames are about 2.33 s, just short of the 2.5 s pause (150 frames); the 20 after
        // them bring it to about 2.67 s, just past it.
        Frames(140);
        EXPECT_EQ(events, std::vector<std::string>{"StageFailed 0"}) << "no reset before 2.5 s";
        Frames(20);
        EXPECT_EQ(events.back(), "StageReset 0");
        Frames(30);   // the game screen restarts the stage when its fade is black
        EXPECT_EQ(events.back(), "StageStarted 0");
        EXPECT_EQ(Army()->GetTeamAliveCount(ArmyManager::FRIENDLY_ID), ArmySize());
    }
    // The army has been lined up again by the third restart, so this battle can be won, and the
    // clear must take the saved count from 3 back to 0.
    ArmAll();
    Army()->KillAllTeam(ArmyManager::ENEMY_ID);
    EXPECT_EQ(Qorvin::GetInt(BucketGameplay::NUM_TIMES_FAILED_WITHOUT_SUCCESS, 0), 0);
}

TEST_F(LevelFlowFixture, AFailureCountSavedAtTheTopOfAnIntStaysThere) {
    Start(0, 0);
    // One more failure would overflow a signed int, which C++ leaves undefined, so the count has
    // to stop at the maximum instead of being raised.
    Qorvin::SetInt(BucketGameplay::NUM_TIMES_FAILED_WITHOUT_SUCCESS, std::numeric_limits<int>::max());
    Army()->KillAllTeam(ArmyManager::FRIENDLY_ID);
    EXPECT_EQ(Qorvin::GetInt(BucketGameplay::NUM_TIMES_FAILED_WITHOUT_SUCCESS, 0), std::numeric_limits<int>::max());
}

TEST_F(LevelFlowFixture, BuyingArmySizeRestartsTheStageOnlyBeforeTheBattle) {
    Start(0, 0);
    const int before = ArmySize();
    // A copy, so that the soldiers of the old line can still be asked about later: a Ref compares
    // equal to null once its object has been destroyed.
    const std::vector<Ref<SoldierBase>> first = Army()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID);
    // One soldier is armed before the purchase; without that, the check for an unarmed new line
    // could not notice a weapon carried over.
    ArmOne();
    BuyArmySize();
    Frames(1);
    EXPECT_EQ(ArmySize(), before + 1);
    const std::vector<Ref<SoldierBase>>& line = Army()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID);
    ASSERT_EQ(static_cast<int>(line.size()), before + 1);
    for (const Ref<SoldierBase>& soldier : first) EXPECT_EQ(soldier, nullptr) << "the old line was removed";
    for (const Ref<SoldierBase>& soldier : line) {
        EXPECT_FALSE(dynamic_cast<FriendlySoldier*>(soldier.Get())->HasWeapon()) << "the new line stands unarmed";
    }

    // Arming the last soldier starts the battle, and from here a purchase may no longer rebuild
    // the line.
    ArmAll();
    const std::vector<Ref<SoldierBase>> fighting = Army()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID);
    BuyArmySize();
    Frames(1);
    // Compares the references themselves, so a line of equal length made of new soldiers would
    // fail as well.
    EXPECT_EQ(Army()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID), fighting) << "mid-battle nothing changes";
}

TEST_F(LevelFlowFixture, ASavedEnemyBonusAboveItsCapReadsAsTheCap) {
    Start(0, 0);
    const ClientGameplaySettings& s = Data().settings.gameplay;
    struct Case { const char* key; float cap; };
    // Despite their names, these two settings act as upper limits for the enemy bonuses.
    const Case cases[] = {{BucketGameplay::GLOBAL_DAMAGE_MULTIPLIER, s.enemyMinDamageValue},
                          {BucketGameplay::GLOBAL_HEALTH_MULTIPLIER, s.enemyMinHealthValue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The text "1" files the value where StoredBonus looks for the enemy team, as the read
        // below confirms. The huge surplus leaves no doubt that the cap was passed, even after
        // float rounding.
        Qorvin::SetFloat(c.key, c.cap + 1e6f, "1");
        LogCapture log;
        EXPECT_FLOAT_EQ(SoldierBase::StoredBonus(c.key, ArmyManager::ENEMY_ID), c.cap);
        EXPECT_TRUE(log.ContainsError("is above its cap"));
        // The counterpart to the capped read: a value below the limit has to come back unchanged,
        // which rules out a read that simply returns the cap.
        Qorvin::SetFloat(c.key, c.cap - 1.0f, "1");
        EXPECT_FLOAT_EQ(SoldierBase::StoredBonus(c.key, ArmyManager::ENEMY_ID), c.cap - 1.0f) << "one below reads as it is";
    }
}

TEST_F(LevelFlowFixture, EnemyBonusesMoveBeforeTheOutcomeAndStopAtTheirCaps) {
    Start(0, 0);
    const ClientGameplaySettings& s = Data().settings.gameplay;
    // Starts at a value that a raised bonus cannot have, so a hook that never ran shows up as a
    // failure.
    float bonusSeenAtClear = -1.0f;
    onStageCleared = [&] { bonusSeenAtClear = SoldierBase::StoredBonus(BucketGameplay::GLOBAL_DAMAGE_MULTIPLIER, ArmyManager::ENEMY_ID); };
    const int64_t before = Money();
    ArmAll();
    Army()->KillAllTeam(ArmyManager::ENEMY_ID);
    // The save is fresh, so the bonus grows from 0 and one win leaves exactly a single increase
    // times the win multiplier.
    EXPECT_FLOAT_EQ(bonusSeenAtClear, s.enemyDamageIncrease * s.enemyWinIncreaseMultiplier) << "raised before the clear";
    EXPECT_EQ(Money(), before) << "kills pay when their coins arrive";
    // Half a second gives the coins time to land; the coin tests see a flight end within 25
    // frames.
    Frames(30);
    EXPECT_GT(Money(), before);

    // Enough raises to run into both caps, after which the values must equal them and not merely
    // come close. The same number of drops then carries the damage bonus below zero.
    for (int i = 0; i < 100; ++i) Army()->UpdateEnemyMultipliers(true, true);
    EXPECT_FLOAT_EQ(SoldierBase::StoredBonus(BucketGameplay::GLOBAL_DAMAGE_MULTIPLIER, ArmyManager::ENEMY_ID), s.enemyMinDamageValue);
    EXPECT_FLOAT_EQ(SoldierBase::StoredBonus(BucketGameplay::GLOBAL_HEALTH_MULTIPLIER, ArmyManager::ENEMY_ID), s.enemyMinHealthValue);
    for (int i = 0; i < 100; ++i) Army()->UpdateEnemyMultipliers(false, false);
    EXPECT_LT(SoldierBase::StoredBonus(BucketGameplay::GLOBAL_DAMAGE_MULTIPLIER, ArmyManager::ENEMY_ID), 0.0f) << "no lower bound";

    float bonusSeenAtFail = 0.0f;
    int64_t moneySeenAtFail = -1;
    // The hook takes its readings at the moment of the announcement. Once the kill returns, the
    // reward has already been paid, so the order could not be told from outside.
    onStageFailed = [&] {
        bonusSeenAtFail = SoldierBase::StoredBonus(BucketGameplay::GLOBAL_HEALTH_MULTIPLIER, ArmyManager::ENEMY_ID);
        moneySeenAtFail = Money();
    };
    const float healthBefore = SoldierBase::StoredBonus(BucketGameplay::GLOBAL_HEALTH_MULTIPLIER, ArmyManager::ENEMY_ID);
    const int64_t moneyBefore = Money();
    Army()->KillAllTeam(ArmyManager::FRIENDLY_ID);
    EXPECT_FLOAT_EQ(bonusSeenAtFail, healthBefore - s.enemyHealthDecrease) << "lowered before the failure is announced";
    EXPECT_EQ(moneySeenAtFail, moneyBefore) << "the fail reward comes after the announcement";
    EXPECT_EQ(Money(), moneyBefore + RewardRule::FailReward(Data().settings.economy, 0));
}

TEST_F(LevelFlowFixture, AnInvalidTeamIsLoggedAndSpawnsNothing) {
    Start(0, 0);
    LogCapture log;
    // Both calls have to turn the id down and return null. The rejected number appears in the
    // message, which lets the two log lines be told apart.
    EXPECT_EQ(Army()->SpawnUnit(2, LevelManager::Instance()->StageAt(0)->GetTransform()), nullptr);
    EXPECT_EQ(Army()->GetAllOpposingUnits(7), nullptr);
    EXPECT_TRUE(log.Contains("2 is not a valid team ID"));
    EXPECT_TRUE(log.Contains("7 is not a valid team ID"));
}

TEST_F(LevelFlowFixture, WeaponsArmTheLineFrontToBackAndTheRingMarksTheNext) {
    Start(0, 0);
    BuyArmySize();   // three soldiers, so the ring has somewhere to move to
    // One frame for the new line to replace the old one and one more for the ring to settle on the
    // first soldier.
    Frames(2);
    const std::vector<Ref<SoldierBase>> line = Army()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID);
    ASSERT_EQ(line.size(), 3u);
    const auto ringOf = [&](size_t i) { return dynamic_cast<FriendlySoldier*>(line[i].Get())->IsSelectionRingShown(); };
    EXPECT_TRUE(ringOf(0));
    EXPECT_FALSE(ringOf(1));
    EXPECT_FALSE(ringOf(2)) << "one frame after the line-up only the first shows its ring";
    for (size_t armed = 1; armed <= 3; ++armed) {
        SCOPED_TRACE(armed);
        ArmOne();
        // After one weapon, soldier 0 is armed and the ring sits on soldier 1. After three, i == 3
        // matches nobody, so no ring is left, and the battle starts on exactly that weapon.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(dynamic_cast<FriendlySoldier*>(line[i].Get())->HasWeapon(), i < armed) << "soldier " << i;
            EXPECT_EQ(ringOf(i), i == armed) << "soldier " << i;
        }
        EXPECT_EQ(LevelManager::Instance()->BattleStarted(), armed == 3);
    }
    // With the whole line armed there is no taker. A soldier who took the weapon would have become
    // its parent, so a null parent shows that none did.
    GameObject* spare = scene->CreateGameObject("Spare");
    GameplayEvents::SendWeaponCreatedEvent(spare, 0.5f);
    EXPECT_EQ(spare->GetTransform().Parent(), nullptr) << "a weapon nobody waits for stays where it was made";
}

TEST_F(LevelFlowFixture, StartingTheGameKeepsALiveGameScreenAndReplacesAGoneOne) {
    Start(0, 0);
    GameManager* game = GameManager::Instance();
    GameScreen* first = game->CurrentGameScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(game->DrawingAreaRect(), first->GetRect());
    events.clear();
    // A second start on a running game sends the start events again but no LevelGenerated: the
    // level stays as built.
    game->StartGame();
    EXPECT_EQ(game->CurrentGameScreen(), first) << "a live game screen is kept";
    // Still one screen on the stack, so the second start did not push another over the live one.
    EXPECT_EQ(QVUserInterface::ScreenManager::Instance()->GetScreenStackCount(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"GameStarted", "StageStarted 0"}));

    // The replaced screen is gone after the next frame. The manager's reference then reads as
    // null, which is the case StartGame has to repair.
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN, false);
    Frames(1);
    ASSERT_EQ(game->CurrentGameScreen(), nullptr) << "the replaced screen is gone";
    game->StartGame();
    ASSERT_NE(game->CurrentGameScreen(), nullptr);
    // The drawing area has to be fetched from the new screen too; the one kept before belonged to
    // the screen that is gone.
    EXPECT_EQ(game->DrawingAreaRect(), game->CurrentGameScreen()->GetRect());
    EXPECT_EQ(QVUserInterface::ScreenManager::Instance()->GetScreenStackCount(), 1);
}

// The first game screen of a run is made while the game manager sets up, the army manager after it
// or before it: either way the last weapon hides the drawing area at once, as on every later level.
TEST_F(LevelFlowFixture, TheFirstLevelHidesTheDrawingAreaAsTheLastSoldierIsArmed) {
    Start(0, 0);
    const GameObject& area = GameManager::Instance()->DrawingAreaRect()->GetGameObject();
    ASSERT_TRUE(area.ActiveInHierarchy());
    ArmOne();
    EXPECT_TRUE(area.ActiveInHierarchy()) << "shown while somebody still waits";
    // No frame runs between arming and the check, so an area that hid itself through an animation
    // would still be active here.
    ArmAll();
    EXPECT_FALSE(area.ActiveInHierarchy()) << "hidden with the last weapon, not left to slide off";
    nlohmann::json state;
    LevelStateReport::Fill(state);
    EXPECT_EQ(state["drawing_shown"], false);
}

// With respawning on, fallen friendlies are replaced mid-battle by unarmed ones: the drawing area
// comes back so they can be armed, and their last weapon sends the fight on.
TEST_F(LevelFlowFixture, WithRespawningTheDrawingAreaComesBackForTheReplacements) {
    struct Case { const char* what; bool wholeLine; };
    const Case cases[] = {
        {"one of the line falls and is replaced after a pause", false},
        {"the whole line falls at once and a new one is lined up", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to be in place before Start, which passes it to the managers. Being a copy, it
        // leaves the shared data without respawning for other tests.
        dataOverride = Data();
        dataOverride->settings.gameplay.aiRespawn = true;
        Start(0, 0);
        ArmAll();
        Frames(5);
        const auto shown = [] {
            nlohmann::json state;
            LevelStateReport::Fill(state);
            return state["drawing_shown"].get<bool>();
        };
        ASSERT_TRUE(LevelManager::Instance()->BattleStarted());
        ASSERT_FALSE(shown());
        // Held by value, so trimming it to one soldier for the first case does not touch the
        // manager's list, and the loop below is not disturbed by deaths.
        std::vector<Ref<SoldierBase>> line = Army()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID);
        ASSERT_GE(line.size(), 2u);
        if (!c.wholeLine) line.resize(1);
        for (const Ref<SoldierBase>& soldier : line) soldier->KillSoldier();
        // Dividing the delay by the frame length gives whole frames after truncation; ten more
        // cover the rounding and the spawn itself.
        Frames(static_cast<int>(ArmyManager::DEBUG_SPAWN_DELAY / FRAME) + 10);
        EXPECT_EQ(Army()->GetPlayersWithoutWeaponsCount(), static_cast<int>(line.size())) << "replaced, unarmed";
        EXPECT_TRUE(shown()) << "the drawing area is back for them";
        ArmAll();
        Frames(5);
        EXPECT_FALSE(shown()) << "and goes again with their last weapon";
        EXPECT_TRUE(LevelManager::Instance()->BattleStarted());
        // The events have not been cleared since Start, so this covers the whole battle, including
        // the moment when nobody was left standing.
        EXPECT_EQ(std::count(events.begin(), events.end(), "StageFailed 0"), 0) << "a death never fails the stage";
        // The second case starts a new game in the same fixture, so this one is taken down by
        // hand, in the destructor's order. The event list belongs to the fixture and would carry
        // over.
        app.reset();
        ui.reset();
        scene.reset();
        QVCore::CoreServices::ShutDown();
        events.clear();
    }
}

// The second tutorial ("Try Drawing A Different Weapon") answers the first lost friendly. A new
// level starts with no survivors too, but nobody fell: the card rests and the tutorial waits.
TEST_F(LevelFlowFixture, TheSecondTutorialWaitsForARealLoss) {
    // Marks the first tutorial as done, otherwise that one would be due and hide whether the
    // second was held back.
    savedTrueFlags = {BucketGameplay::FTUE_FINISHED};
    Start(1, 0);   // level 2, after a level where nobody died
    const auto caption = [&] {
        for (Text* text : scene->FindObjectsOfType<Text>(true)) {
            if (text->GetGameObject().Name() == "DrawingAreaCaption") return text->GetText();
        }
        return std::string("(no caption)");
    };
    EXPECT_NE(caption(), GameScreen::DEATH_TUTORIAL_TEXT);
    // The saved flag must stay false as well: if set here, the tutorial would count as seen and
    // the loss below could no longer bring it up.
    EXPECT_FALSE(QVCore::Qorvin::GetBool(BucketGameplay::FAIL_FTUE_FINISHED, false));

    ArmAll();
    Frames(2);
    // A copy, because the kills change the list of living units while the loop runs.
    const std::vector<Ref<SoldierBase>> line = Army()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID);
    for (const Ref<SoldierBase>& soldier : line) soldier->KillSoldier();
    // 300 frames: the pause alone takes 150, and the rest leaves room for the fade and the
    // restart.
    Frames(static_cast<int>(5.0f / FRAME));   // the failure, its pause, the fade and the restart
    ASSERT_GE(std::count(events.begin(), events.end(), "StageReset 0"), 1);
    EXPECT_EQ(caption(), GameScreen::DEATH_TUTORIAL_TEXT) << "the restart after the loss shows it";
    EXPECT_TRUE(QVCore::Qorvin::GetBool(BucketGameplay::FAIL_FTUE_FINISHED, false));
}

TEST_F(LevelFlowFixture, TheStateTellsWhetherTheDrawingAreaAndTheUpgradePanelAreShown) {
    Start(0, 0);
    const auto look = [] {
        nlohmann::json state;
        LevelStateReport::Fill(state);
        // The pair holds the drawing area first and the upgrade panel second; in the checks below
        // exactly one of them is shown at a time.
        return std::pair(state["drawing_shown"].get<bool>(), state["upgrade_panel_open"].get<bool>());
    };
    EXPECT_EQ(look(), std::pair(true, false));
    GameScreen* screen = GameManager::Instance()->CurrentGameScreen();
    screen->ToggleUpgradePanel();
    // One second lets the panel finish moving; a toggle sent during its animation would be
    // ignored.
    Frames(60);
    EXPECT_EQ(look(), std::pair(false, true)) << "the open panel hides the drawing area";
    screen->ToggleUpgradePanel();
    Frames(60);
    EXPECT_EQ(look(), std::pair(true, false));
}
