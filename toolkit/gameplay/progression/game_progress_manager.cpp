#include "toolkit/gameplay/progression/game_progress_manager.h"

#include <algorithm>
#include <limits>

#include "core/qorvin.h"
#include "engine/base/log.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay_submodule.h"

using QVCore::Qorvin;

namespace QVGameplay {

namespace {

// A counter the game never writes (below 0, past the limit) is damage: it reads as the nearest
// value the game can write, and says so.
int SavedCounter(const char* key, int highest) {
    const int saved = Qorvin::GetInt(key, 0);
    const int value = std::clamp(saved, 0, highest);
    if (value != saved) Log::Error("progress: the saved ", key, " ", saved, " is out of its range 0 to ", highest, "; it reads as ", value);
    return value;
}

}  // namespace

void GameProgressManager::Init() {
    m_currentLevel = SavedCounter(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, LEVEL_LIMIT);
    // Past the level's last stage is for the level, once built, to bring back (it knows its size).
    m_currentStage = SavedCounter(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE, std::numeric_limits<int>::max() - 1);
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
    // The last level is played again and again rather than counted past.
    OverrideLevel(std::min(m_currentLevel + 1, LEVEL_LIMIT));
    LevelCompleted.Send();
}

}  // namespace QVGameplay
