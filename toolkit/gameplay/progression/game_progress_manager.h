// GameProgressManager: the current level index and the stage index within it, both zero-based,
// which the whole battle game reads (which level to build, which stage is current, what a reward
// is worth) and advances through here. Both are loaded once when the manager is established and
// written to the save store whenever they change; LevelCompleted is sent after both are stored.
// The level counts up to LEVEL_LIMIT and stays there, so that the level shown (one more) always fits.
#pragma once
#include "core/singleton_component.h"
#include "engine/base/signal.h"

namespace QVGameplay {

class GameProgressManager final : public QVCore::SingletonComponent<GameProgressManager> {
public:
    static constexpr int LEVEL_LIMIT = 100'000'000;

    static inline Signal<> LevelCompleted;

    void Init() override;

    // The established manager's counters (0 when there is none).
    static int CurrentLevel();
    static int CurrentStage();

    // Advances the stage; completes the level when the stage index reaches levelSize (a size of 0
    // or less never does). True when the level was completed. score is not used.
    bool CompleteStage(int levelSize, int score);
    void OverrideStage(int stage);
    void OverrideLevel(int level);
    void StartStage() {}
    void FailStage() {}

private:
    void CompleteLevel();

    int m_currentLevel = 0;
    int m_currentStage = 0;
};

}  // namespace QVGameplay
