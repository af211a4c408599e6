// upgrades.json: the definitions of the three upgrades, each key of ProjectUpgrades exactly once.
#pragma once
#include <string_view>

#include "game/data/data_reader.h"
#include "toolkit/gameplay/economy/upgrade_data.h"

struct UpgradeDefinitions {
    QVGameplay::UpgradeData armySize;          // "army_size"
    QVGameplay::UpgradeData power;             // "power"
    QVGameplay::UpgradeData offlineEarnings;   // "offline_earnings"
};

UpgradeDefinitions ReadUpgrades(DataValue root);
DataResult<UpgradeDefinitions> ParseUpgrades(std::string_view text, std::string_view fileName);
