// AuthoredData: every authored number of the game, read from <assets>/data/*.json at start-up.
// The files are checked whole before the game starts; the first problem stops the start with one
// error naming the file and the field, before anything saved is opened.
//
// The assets folder is the source tree's assets/ folder, built into the binary, unless the
// command line names another one (--assets DIR), which is how tests and packaged builds point
// the game at their own copy.
#pragma once
#include <string>
#include <vector>

#include "game/data/cosmetic_file.h"
#include "game/data/data_reader.h"
#include "game/data/level_file.h"
#include "game/data/settings_file.h"
#include "game/data/sound_list_file.h"
#include "game/data/upgrade_file.h"
#include "toolkit/gameplay/economy/exp_data.h"

struct AuthoredData {
    static constexpr const char* SETTINGS_FILE = "settings.json";
    static constexpr const char* ENEMY_STATS_FILE = "enemy_stats.json";
    static constexpr const char* LEVELS_FILE = "levels.json";
    static constexpr const char* UPGRADES_FILE = "upgrades.json";
    static constexpr const char* EXPERIENCE_FILE = "experience.json";
    static constexpr const char* COSMETICS_FILE = "cosmetics.json";
    static constexpr const char* SOUNDS_FILE = "sounds.json";

    SettingsRecords settings;
    std::vector<EnemyAiDefaultStats> enemyStats;
    LevelList levels;
    UpgradeDefinitions upgrades;
    QVGameplay::ExpData experience;
    QVGameplay::CosmeticCatalogue cosmetics;
    std::vector<QVAudio::SoundEntryData> sounds;
};

std::string DefaultAssetsFolder();
DataResult<AuthoredData> LoadAuthoredData(const std::string& assetsFolder);
