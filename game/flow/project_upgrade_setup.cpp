/*
 * Registers the three upgrades under their save keys, each starting at level 0, then configures
 * the manager.
 */
#include "game/flow/project_upgrade_setup.h"

#include <string>

#include "game/flow/project_upgrades.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"

void RegisterProjectUpgrades(QVGameplay::UpgradeManager& upgrades, const UpgradeDefinitions& definitions) {
    upgrades.Register(std::string(ProjectUpgrades::ARMY_SIZE), &definitions.armySize, 0);
    upgrades.Register(std::string(ProjectUpgrades::POWER), &definitions.power, 0);
    upgrades.RegisterOfflineEarnings(std::string(ProjectUpgrades::OFFLINE_EARNINGS), &definitions.offlineEarnings, 0);
    // Runs last, so the check of the time away finds offline earnings already registered.
    upgrades.Configure(false);
}
