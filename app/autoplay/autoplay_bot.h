// AutoplayBot: plays the game as a person would, only through the pointer and the controls. Each
// frame it reads the driver's `state`, then either traces a weapon in the drawing area, presses a
// control (continue, restart, the offline earnings, the upgrade panel and the upgrades it can
// afford, unless told never to shop) or waits for the battle. It counts the stages it clears and
// fails, prints one line per stage on stderr (with the enemy bonus after it), and stops once it has
// completed the levels it was asked for.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/random.h"
#include "engine/input/input.h"

class AutoplayBot {
public:
    AutoplayBot(uint64_t seed, int levels, bool buysUpgrades = true);

    void BeforeFrame();                                  // feeds the next pointer event, if any
    void AfterFrame(int64_t frame);                      // reads the state and decides
    bool Done() const { return m_levelsCompleted >= m_levelsWanted || m_stalled; }
    bool Stalled() const { return m_stalled; }

    // The end-of-run figures (all but the wall-clock time, which the caller adds).
    nlohmann::json Summary(int64_t frames, double simSeconds) const;

private:
    void Track(const nlohmann::json& state, int64_t frame);
    void Decide(const nlohmann::json& state);
    bool PressIfReady(const nlohmann::json& state, const std::string& control);
    bool ShopUpgrades(const nlohmann::json& state);
    void DrawWeapon(const nlohmann::json& state);
    void Report(const char* outcome, int level, int stage, int64_t frame);

    RandomGenerator m_random;
    int m_levelsWanted;
    bool m_buysUpgrades;
    std::deque<PointerEvent> m_pending;
    int m_waitFrames = 0;

    bool m_started = false;
    int m_level = 0;
    int m_stage = 0;
    int m_stageCount = 1;               // stages of the level being played
    int m_failedInARow = 0;
    int m_levelsCompleted = 0;
    int m_stagesCleared = 0;
    int m_stagesFailed = 0;
    int64_t m_coins = 0;
    nlohmann::json m_enemyBonus = nlohmann::json::object();
    nlohmann::json m_upgrades = nlohmann::json::object();
    bool m_shoppedThisStage = false;
    int64_t m_lastProgressFrame = 0;
    bool m_stalled = false;
};
