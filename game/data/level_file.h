// levels.json: the level list in play order and the unread scenario difficulty table.
#pragma once
#include <string_view>
#include <vector>

#include "game/data/data_reader.h"
#include "game/levels/level_scriptable.h"
#include "game/levels/scenario_difficulty.h"

struct LevelList {
    std::vector<LevelScriptable> levels;
    int loopBackXLevels = 1;   // once the list is used up, the level index steps back by this many
    ScenarioDifficulty scenarioDifficulty;
};

LevelList ReadLevels(DataValue root);
DataResult<LevelList> ParseLevels(std::string_view text, std::string_view fileName);

// A weapon kind by its name ("MACE"), as levels and enemy stats write it.
LevelScriptable::Weapons ReadWeapon(const DataValue& value);
