// LevelManager: turns the player's progress into a level on the ground and sequences its stages.
// It picks the level for the saved level index (looping back over the last few once the list is
// used up), clears the previous level, clones one stage per authored stage plus the closing castle
// stage one behind the other, and activates the saved stage. Then it answers each outcome: a
// cleared stage advances the progress and activates the next stage, a failed one is reset after a
// pause, a finished level opens the level-complete screen. Buying army size before a battle
// restarts the stage with the bigger army; buying power weakens the enemies.
#pragma once
#include <vector>

#include "core/singleton_component.h"
#include "engine/base/signal.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "game/levels/level_scriptable.h"

class StageController;

class LevelManager final : public QVCore::SingletonComponent<LevelManager> {
public:
    static constexpr float STAGE_LENGTH = 30.0f;
    static constexpr float LOSE_FLOW_DELAY = 2.5f;
    static constexpr const char* CASTLE_STAGE_ID = LevelScriptable::CASTLE_STAGE_ID;

    void SetLevels(std::vector<LevelScriptable> levels, int loopBackXLevels) {
        m_overrideLevels = std::move(levels);
        m_loopBackXLevels = loopBackXLevels;
    }

    void Init() override;
    void OnDestroy() override;

    // Which entry of a list of levelCount levels plays the zero-based level index current.
    static int AdjustedLevelIndex(int current, int levelCount, int loopBackXLevels);
    int GetAdjustedLevelIndex() const;
    void LoadCurrentLevel();

    void StageStarted();
    void StageCleared();
    void StageFailed();

    StageController* ActiveStageController() const;
    StageController* GeteNextStageController() const;
    int ActiveStageCount() const { return static_cast<int>(m_activeStages.size()); }
    StageController* StageAt(int index) const;
    bool BattleStarted() const { return m_battleStarted; }

    void HandleGameStarted();
    void HandleBattleStarted() { m_battleStarted = true; }

private:
    void GenerateLevel(const LevelScriptable& data);
    Routine GenerateLevelRoutine(LevelScriptable data);
    bool SetupStages(const LevelScriptable& data);
    StageController* CloneStage(const std::string& identifier, std::vector<LevelScriptable::EnemySpawnData> enemies,
                                int index, float depth);
    // A save from a longer level list may name a stage this level does not have.
    void ClampSavedStage();
    void HandleLevelCompleted();
    void HandleUpgradeUpgraded(const std::string& key);
    Routine ResetStageAfterDelay(Ref<StageController> stage);

    std::vector<LevelScriptable> m_overrideLevels;
    int m_loopBackXLevels = 1;
    std::vector<Ref<StageController>> m_activeStages;
    Ref<StageController> m_activeStageController;
    bool m_battleStarted = false;
    uint64_t m_levelCompletedToken = 0;
    uint64_t m_upgradedToken = 0;
};
