// BattleWatch: tells when a stage's battle ends and with what. It follows the gameplay bus
// (stage started, cleared, failed), the progress manager's level-completed notice and the bank's
// balance, and after each frame in which a battle ended it gives that battle's record: outcome,
// survivors, coins paid in and spent, and a checksum of the scene as it stands (BattleChecksum:
// every soldier's pose and health and every rigid body's pose and velocities).
// The recorder and the playback both use it, so the two describe a battle in the same words.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/replay/replay.h"

class Scene;
class StageController;

class BattleWatch {
public:
    explicit BattleWatch(const Scene& scene);
    ~BattleWatch();
    BattleWatch(const BattleWatch&) = delete;
    BattleWatch& operator=(const BattleWatch&) = delete;

    // Call once after every frame (frame is its number): the battle that ended in it, if any.
    std::optional<BattleRecord> AfterFrame(int64_t frame);

    void OnStageStarted(StageController* stage);
    void OnStageCleared(StageController* stage);
    void OnStageFailed(StageController* stage);

private:
    void OnLevelCompleted();
    void OnMoney(int64_t balance);
    void End(const char* outcome, int level, int stage);

    const Scene& m_scene;
    uint64_t m_levelToken = 0;
    uint64_t m_moneyToken = 0;
    std::optional<int64_t> m_balance;
    int64_t m_firstFrame = 1;
    int m_startedStage = 0;
    int64_t m_paid = 0;
    int64_t m_spent = 0;
    std::optional<BattleRecord> m_ended;   // this frame's outcome, figures still to fill in
};
