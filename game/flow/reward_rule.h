// RewardRule: what a kill, a completed level and a failed stage pay. One rule for all three:
// increase x (level index + 1) + base, in single precision with the base made a float first, cut
// toward zero to whole coins. So 10 coins and 2.5 a level pay 12 at level 0, not 13.
#pragma once
#include <cstdint>

#include "game/flow/client_settings.h"

namespace RewardRule {

int64_t Coins(int64_t base, float increase, int levelIndex);

int64_t KillReward(const ClientEconomySettings& economy, int levelIndex);
int64_t WinReward(const ClientEconomySettings& economy, int levelIndex);
int64_t FailReward(const ClientEconomySettings& economy, int levelIndex);

}  // namespace RewardRule
