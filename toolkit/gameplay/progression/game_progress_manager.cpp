#include "toolkit/gameplay/progression/game_progress_manager.h"

#include "core/qorvin.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay_submodule.h"

using QVCore::Qorvin;

namespace QVGameplay {

void GameProgressManager::Init() {
    m_currentLevel = Qorvin::GetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, 0);
    m_currentStage = Qorvin::GetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE, 0);
}

int GameProgressManager::CurrentLevel() {
    const GameProgressManager* manager = Instance();
    return manager ? manager->m_currentLevel : 0;
}

int GameProgressManager::CurrentStage() {
    const GameProgressManager* manager = Instance();
    return manager ? manager->m_currentStage : 0;
}

bool GameProgressManager::CompleteStage(int levelSize, int /*score*/) {
    m_currentStage += 1;
    Qorvin::SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE, m_currentStage);
    if (levelSize > 0 && m_currentStage >= levelSize) {
        CompleteLevel();
        return true;
    }
    return false;
}

void GameProgressManager::OverrideStage(int stage) {
    m_currentStage = stage;
    Qorvin::SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE, m_currentStage);
}

void GameProgressManager::OverrideLevel(int level) {
    m_currentLevel = level;
    Qorvin::SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, m_currentLevel);
}

void GameProgressManager::CompleteLevel() {
    OverrideStage(0);
    OverrideLevel(m_currentLevel + 1);
    LevelCompleted.Send();
}

}  // namespace QVGameplay
