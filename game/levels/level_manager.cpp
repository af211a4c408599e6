/*
 * Builds the current level as a row of stage clones and moves the player through them.
 * LoadCurrentLevel picks a level and starts GenerateLevelRoutine, which removes the old stages,
 * waits a frame, builds the new ones, corrects the saved stage, activates it and starts the game.
 * After that, StageStarted, StageCleared and StageFailed pass each step to the progress manager
 * and send the matching events. The progress manager's stage counter is the shared index into
 * m_activeStages, while m_activeStageController remembers the stage last started.
 */
#include "game/levels/level_manager.h"

#include <algorithm>
#include <limits>

#include "core/qorvin.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/slow_motion.h"
#include "game/army/army_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_screen_manager.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/project_upgrades.h"
#include "game/levels/data_store.h"
#include "game/levels/stage_controller.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"

using QVCore::Qorvin;
using QVGameplay::GameProgressManager;

// SetLevels has to run before this, since the level is chosen here at once. The handlers are still
// connected in time for StartGame, because the generating routine waits a frame before it gets
// that far.
void LevelManager::Init() {
    LoadCurrentLevel();
    GameplayEvents::GameStarted.Subscribe<&LevelManager::HandleGameStarted>(this);
    m_levelCompletedToken = GameProgressManager::LevelCompleted.Connect([this] { HandleLevelCompleted(); });
    m_upgradedToken = QVGameplay::UpgradeManager::UpgradeUpgraded.Connect([this](const std::string& key) { HandleUpgradeUpgraded(key); });
    GameplayEvents::BattleStartEvent.Subscribe<&LevelManager::HandleBattleStarted>(this);
}

// Each connection made in Init is undone here. The two lambdas capture this, so they must not
// outlive the manager; their tokens are the handles for removing them.
void LevelManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    GameplayEvents::GameStarted.Unsubscribe<&LevelManager::HandleGameStarted>(this);
    GameProgressManager::LevelCompleted.Disconnect(m_levelCompletedToken);
    QVGameplay::UpgradeManager::UpgradeUpgraded.Disconnect(m_upgradedToken);
    GameplayEvents::BattleStartEvent.Unsubscribe<&LevelManager::HandleBattleStarted>(this);
}

// With 10 levels and a loop of 3, last is 9: index 9 becomes 6, 10 becomes 7, 11 becomes 8 and 12
// becomes 6 again. A loop below 1 counts as 1, which also keeps the division valid. A loop longer
// than the list gives a negative index, which the clamp turns into 0.
int LevelManager::AdjustedLevelIndex(int current, int levelCount, int loopBackXLevels) {
    const int step = std::max(loopBackXLevels, 1);
    const int last = levelCount - 1;
    // From the last entry on, the index falls back by whole steps until it is below the last entry,
    // so it cycles through the entries just below it (worked out at once, not step by step).
    if (current >= last) current -= ((current - last) / step + 1) * step;
    return std::clamp(current, 0, std::max(last, 0));
}

int LevelManager::GetAdjustedLevelIndex() const {
    return AdjustedLevelIndex(GameProgressManager::CurrentLevel(), static_cast<int>(m_overrideLevels.size()), m_loopBackXLevels);
}

void LevelManager::LoadCurrentLevel() {
    // An empty list also gives an adjusted index of 0, so it has to be caught before the list is
    // indexed.
    if (m_overrideLevels.empty()) {
        Log::Error("no levels to load");
        return;
    }
    GenerateLevel(m_overrideLevels[static_cast<size_t>(GetAdjustedLevelIndex())]);
}

void LevelManager::GenerateLevel(const LevelScriptable& data) { StartRoutine(GenerateLevelRoutine(data)); }

// The level is taken by value so that the routine has its own copy after the wait, even if
// SetLevels replaces the list meanwhile.
Routine LevelManager::GenerateLevelRoutine(LevelScriptable data) {
    if (!m_activeStages.empty()) {
        for (const Ref<StageController>& stage : m_activeStages) {
            if (stage) Destroy(&stage->GetGameObject());
        }
        ArmyManager::Instance()->UpdateEnemyMultipliers(true, true);
    }
    co_await NextFrame();
    // On failure the routine ends here: no level-generated event is sent and the game is not
    // started.
    if (!SetupStages(data)) co_return;
    // This comes before the event and the lookup below, because a saved stage beyond the list
    // would find no stage to activate.
    ClampSavedStage();
    GameplayEvents::SendLevelGeneratedEvent();
    if (StageController* current = StageAt(GameProgressManager::CurrentStage())) current->ActivateStage();
    GameManager::Instance()->StartGame();
}

StageController* LevelManager::CloneStage(const std::string& identifier, std::vector<LevelScriptable::EnemySpawnData> enemies,
                                          int index, float depth) {
    const TemplateBuilder* stageTemplate = DataStore::Instance()->GetStageFromID(identifier);
    GameObject* clone = stageTemplate ? GetGameObject().GetScene().Instantiate(*stageTemplate) : nullptr;
    // A clone without a StageController cannot serve as a stage, so it is destroyed again and the
    // caller gets null, just as for an unknown identifier.
    StageController* stage = clone ? clone->GetComponent<StageController>() : nullptr;
    if (!stage) {
        if (clone) Destroy(clone);
        return nullptr;
    }
    stage->InitiaiseStage(std::move(enemies), index);
    clone->GetTransform().SetPosition({0.0f, 0.0f, depth});
    return stage;
}

bool LevelManager::SetupStages(const LevelScriptable& data) {
    m_activeStages.clear();
    m_activeStageController = nullptr;
    const int count = static_cast<int>(data.m_levelStages.size());
    // The loop runs one step past the authored stages, and that extra step is the castle. Three
    // authored stages stand at z 0, 30 and 60, and the castle at 90 with index 3 and no enemies of
    // its own.
    for (int i = 0; i <= count; ++i) {
        const bool castle = i == count;
        const std::string identifier = castle ? CASTLE_STAGE_ID : data.m_levelStages[static_cast<size_t>(i)].TemplateID();
        StageController* stage = CloneStage(identifier, castle ? std::vector<LevelScriptable::EnemySpawnData>{}
                                                               : data.m_levelStages[static_cast<size_t>(i)].enemySpawnDatas,
                                            i, STAGE_LENGTH * static_cast<float>(i));
        if (!stage) {
            // A level with a hole in it could not be played through; build none of it rather than
            // leave the player stuck in front of the gap.
            Log::Error("level not built: no stage template \"", identifier, "\" for stage ", i);
            for (const Ref<StageController>& built : m_activeStages) {
                if (built) Destroy(&built->GetGameObject());
            }
            m_activeStages.clear();
            return false;
        }
        m_activeStages.push_back(stage);
    }
    return true;
}

void LevelManager::ClampSavedStage() {
    const int saved = GameProgressManager::CurrentStage();
    const int last = ActiveStageCount() - 1;
    // For example, saved stage 6 in a level of four stages, castle included, becomes stage 3.
    if (saved <= last) return;
    // A save from a longer level list: resume at this level's last stage, and make the progress
    // counter agree, since every stage lookup of the army goes through it.
    Log::Error("saved stage ", saved, " is beyond this level's ", ActiveStageCount(), " stages; starting at stage ", last);
    GameProgressManager::Instance()->OverrideStage(last);
}

StageController* LevelManager::StageAt(int index) const {
    if (index < 0 || index >= ActiveStageCount()) return nullptr;
    return m_activeStages[static_cast<size_t>(index)].Get();
}

StageController* LevelManager::ActiveStageController() const { return m_activeStageController.Get(); }

// Reads the progress counter, so after a stage is cleared this already gives the next one, while
// ActiveStageController keeps the cleared stage until StageStarted runs.
StageController* LevelManager::GeteNextStageController() const { return StageAt(GameProgressManager::CurrentStage()); }

void LevelManager::HandleGameStarted() { StageStarted(); }

void LevelManager::StageStarted() {
    GameProgressManager::Instance()->StartStage();
    m_activeStageController = StageAt(GameProgressManager::CurrentStage());
    GameplayEvents::SendStageStartedEvent(m_activeStageController.Get());
    m_battleStarted = false;
}

// The last kill of a stage, and the castle's burst, are drawn slowly for a moment.
void LevelManager::StageCleared() {
    SlowMotion::Instance().Play();
    // When this reports the level complete, no stage-cleared event is sent and no further stage is
    // activated; HandleLevelCompleted answers the progress manager's own signal instead.
    const bool levelComplete = GameProgressManager::Instance()->CompleteStage(ActiveStageCount(), -1);
    if (!levelComplete) {
        // The event carries the stage just cleared, since m_activeStageController changes only
        // when a stage starts or a level is set up.
        GameplayEvents::SendStageClearedEvent(m_activeStageController.Get());
        if (StageController* next = StageAt(GameProgressManager::CurrentStage())) next->ActivateStage();
    }
    Qorvin::SetInt(BucketGameplay::NUM_TIMES_FAILED_WITHOUT_SUCCESS, 0);
}

void LevelManager::StageFailed() {
    GameProgressManager::Instance()->FailStage();
    GameplayEvents::SendStageFailedEvent(m_activeStageController.Get());
    StartRoutine(ResetStageAfterDelay(m_activeStageController));
    // Counted up to the top of an int and no further: a saved count there must not overflow.
    const int failed = Qorvin::GetInt(BucketGameplay::NUM_TIMES_FAILED_WITHOUT_SUCCESS, 0);
    Qorvin::SetInt(BucketGameplay::NUM_TIMES_FAILED_WITHOUT_SUCCESS, failed < std::numeric_limits<int>::max() ? failed + 1 : failed);
}

// The stage is passed by value, so the reset names the stage that failed even if another becomes
// active during the 2.5 seconds.
Routine LevelManager::ResetStageAfterDelay(Ref<StageController> stage) {
    co_await Seconds(LOSE_FLOW_DELAY);
    GameplayEvents::SendStageResetEvent(stage.Get());
}

void LevelManager::HandleLevelCompleted() {
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false);
    // With the flag down, HandleUpgradeUpgraded again accepts an army-size purchase.
    m_battleStarted = false;
}

void LevelManager::HandleUpgradeUpgraded(const std::string& key) {
    if (key == ProjectUpgrades::ARMY_SIZE) {
        // A restart clears the stage's soldiers, so during a battle the purchase does not touch
        // the field; SpawnFriendliesInLine reads the army size afresh at the next line-up.
        if (m_battleStarted) return;
        if (StageController* stage = StageAt(GameProgressManager::CurrentStage())) stage->RestartStage();
    } else if (key == ProjectUpgrades::POWER) {
        ArmyManager::Instance()->UpdateEnemyMultipliers(false, false);
    }
}
