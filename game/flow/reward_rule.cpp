/*
 * Works out kill, win and fail payouts by feeding each one's base and per-level increase into one
 * shared formula.
 */
#include "game/flow/reward_rule.h"

#include "toolkit/gameplay/economy/economy_math.h"

namespace RewardRule {

int64_t Coins(int64_t base, float increase, int levelIndex) {
    // Widened before adding 1, so the largest int cannot overflow.
    const float levels = static_cast<float>(static_cast<int64_t>(levelIndex) + 1);
    // Base 10 with 2.5 a level at index 3 gives 2.5 x 4 + 10 = 20.
    const float coins = increase * levels + static_cast<float>(base);
    return QVGameplay::TruncateToInt64(coins);
}

int64_t KillReward(const ClientEconomySettings& e, int levelIndex) { return Coins(e.baseEarningsPerKill, e.killIncreaseValue, levelIndex); }
int64_t WinReward(const ClientEconomySettings& e, int levelIndex) { return Coins(e.baseEarningsForWin, e.winIncreaseValue, levelIndex); }
int64_t FailReward(const ClientEconomySettings& e, int levelIndex) { return Coins(e.baseEarningsForFail, e.failIncreaseValue, levelIndex); }

}  // namespace RewardRule
