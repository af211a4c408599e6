// settings.json and enemy_stats.json: the three settings records and the enemy stats per weapon.
#pragma once
#include <string_view>
#include <vector>

#include "game/data/data_reader.h"
#include "game/flow/client_settings.h"

struct SettingsRecords {
    ClientGameplaySettings gameplay;
    ClientAiSettings ai;
    ClientEconomySettings economy;
};

SettingsRecords ReadSettings(DataValue root);
DataResult<SettingsRecords> ParseSettings(std::string_view text, std::string_view fileName);

// One record per weapon kind, each kind exactly once, in the order of the file.
std::vector<EnemyAiDefaultStats> ReadEnemyStats(DataValue root);
DataResult<std::vector<EnemyAiDefaultStats>> ParseEnemyStats(std::string_view text, std::string_view fileName);
