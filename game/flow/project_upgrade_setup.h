// The game's three upgrades, registered with the upgrade manager in their fixed order ("army_size",
// "power", then "offline_earnings" as the offline-earnings upgrade) at level 0 by default, and the
// manager configured, which also checks the time away. The game manager does this at start-up.
#pragma once
#include "game/data/upgrade_file.h"

namespace QVGameplay {
class UpgradeManager;
}

void RegisterProjectUpgrades(QVGameplay::UpgradeManager& upgrades, const UpgradeDefinitions& definitions);
