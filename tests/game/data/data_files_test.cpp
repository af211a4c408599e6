#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "game/data/authored_data.h"
#include "game/data/experience_file.h"

namespace {

std::string ShippedText(const std::string& file) {
    std::ifstream in(DefaultAssetsFolder() + "/data/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped file with the first occurrence of `from` replaced by `to`.
std::string Edited(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = ShippedText(file);
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << " is not in " << file;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string ErrorOf(const std::string& file, const std::string& text) {
    const std::string name = "assets/data/" + file;
    if (file == AuthoredData::SETTINGS_FILE) return ParseSettings(text, name).error;
    if (file == AuthoredData::ENEMY_STATS_FILE) return ParseEnemyStats(text, name).error;
    if (file == AuthoredData::LEVELS_FILE) return ParseLevels(text, name).error;
    if (file == AuthoredData::UPGRADES_FILE) return ParseUpgrades(text, name).error;
    if (file == AuthoredData::COSMETICS_FILE) return ParseCosmetics(text, name).error;
    if (file == AuthoredData::SOUNDS_FILE) return ParseSoundList(text, name).error;
    return ParseExpData(text, name).error;
}

}  // namespace

TEST(AuthoredData, TheShippedFilesLoad) {
    const DataResult<AuthoredData> data = LoadAuthoredData(DefaultAssetsFolder());
    ASSERT_TRUE(data.Ok()) << data.error;
    EXPECT_GE(data.value->levels.levels.size(), 10u);
    EXPECT_EQ(data.value->enemyStats.size(), 4u);
    EXPECT_EQ(data.value->upgrades.armySize.GetName(), "Army");
    EXPECT_EQ(data.value->cosmetics.defaultCosmetic, data.value->cosmetics.cosmetics.at(0).clientID);
    // The army never outgrows the friendly line of ten.
    const auto& army = data.value->upgrades.armySize;
    int level = 0;
    while (!army.IsAtLevelCap(level)) ++level;
    EXPECT_LE(static_cast<int>(army.GetValue(level, true)), 10);
}

TEST(AuthoredData, EachProblemIsOneErrorNamingTheFileAndTheField) {
    struct Case { const char* file; std::string from; std::string to; std::string error; };
    const Case cases[] = {
        {"upgrades.json", "\"increaseValue\": 12.0", "\"increaseValue\": \"fast\"",
         "error: assets/data/upgrades.json: upgrades[1].cost.increaseValue: expected a number, found \"fast\""},
        {"upgrades.json", "\"maxLevel\": 8", "\"maxLevel\": 8.5",
         "error: assets/data/upgrades.json: upgrades[0].levelCap.maxLevel: expected a whole number, found 8.5"},
        {"upgrades.json", "\"key\": \"power\"", "\"key\": \"speed\"",
         "error: assets/data/upgrades.json: upgrades[1].key: expected one of \"army_size\", \"power\", "
         "\"offline_earnings\", found \"speed\""},
        {"upgrades.json", "\"key\": \"power\"", "\"key\": \"army_size\"",
         "error: assets/data/upgrades.json: upgrades[1].key: \"army_size\" is defined already"},
        {"upgrades.json", "\"benefitFormat\": \"{0}/min\"", "\"benefitFormat\": \"{1}/min\"",
         "error: assets/data/upgrades.json: upgrades[2].benefitFormat: \"{1}/min\" is not a usable format: only {0} "
         "may stand in braces (write {{ for a brace)"},
        {"settings.json", "\"minDrawingLength\": 0.6,", "",
         "error: assets/data/settings.json: gameplay.minDrawingLength: missing; expected a number"},
        {"settings.json", "\"minDrawingLength\"", "\"minDrawinLength\"",
         "error: assets/data/settings.json: gameplay.minDrawingLength: missing; expected a number (is "
         "\"minDrawinLength\" a misspelling of it?)"},
        {"settings.json", "\"aiRespawn\": false", "\"aiRespawn\": 0",
         "error: assets/data/settings.json: gameplay.aiRespawn: expected true or false, found 0"},
        {"settings.json", "\"knockBackTime\": 0.2", "\"knockBackTime\": 0.2, \"knockbackTime\": 0.2",
         "error: assets/data/settings.json: ai.knockbackTime: unknown field; the fields here are minMovementSpeed, "
         "maxMovementSpeed, defaultMovementSpeed, minSwingSpeed, maxSwingSpeed, defaultSwingSpeed, minSwingAngle, "
         "maxSwingAngle, defaultSwingAngle, baseAiHealth, enemyHealthIncreasePerLevel, friendlyHealthPerPowerLevel, "
         "damageMultiplier, baseDamageAmount, knockbackForce, knockBackTime, maxDistanceForWeight"},
        {"settings.json", "\"minDrawingLength\": 0.6", "\"minDrawingLength\": -1",
         "error: assets/data/settings.json: gameplay.minDrawingLength: expected a number from 0.01 to 100, found -1"},
        {"settings.json", "\"maxMovementSpeed\": 4.0", "\"maxMovementSpeed\": 1.0",
         "error: assets/data/settings.json: ai.maxMovementSpeed: must be at least minMovementSpeed (2)"},
        {"settings.json", "\"baseEarningsPerKill\": 10", "\"baseEarningsPerKill\": 99999999999999999999",
         "error: assets/data/settings.json: economy.baseEarningsPerKill: expected a whole number, found 1e+20"},
        {"settings.json", "\"economy\": {", "\"economy\": {\"baseEarningsForWin\": 1, ",
         "error: assets/data/settings.json: economy.baseEarningsForWin: appears twice in the same object"},
        {"settings.json", "\"gameplay\": {", "\"gameplay\": [",
         "error: assets/data/settings.json: not valid JSON at line 3, column 16: syntax error while parsing array - "
         "unexpected ':'; expected ']'"},
        {"enemy_stats.json", "\"soldierType\": \"MACE\"", "\"soldierType\": \"SPEAR\"",
         "error: assets/data/enemy_stats.json: enemyStats[3].soldierType: SPEAR has stats already"},
        {"levels.json", "\"spawnPositionIndex\": 2,", "\"spawnPositionIndex\": 14,",
         "error: assets/data/levels.json: levels[0].levelStages[0].enemySpawnDatas[1].spawnPositionIndex: expected a "
         "whole number from 0 to 13, found 14"},
        {"levels.json", "\"spawnPositionIndex\": 2,", "\"spawnPositionIndex\": 3,",
         "error: assets/data/levels.json: levels[0].levelStages[0].enemySpawnDatas[1].spawnPositionIndex: spawn point 3 "
         "already has an enemy in this stage"},
        {"levels.json", "\"enemyWeapon\": \"SHORT_SWORD\"", "\"enemyWeapon\": 1",
         "error: assets/data/levels.json: levels[0].levelStages[0].enemySpawnDatas[0].enemyWeapon: expected one of "
         "\"LONG_SWORD\", \"SHORT_SWORD\", \"MACE\", \"SPEAR\", found 1"},
        {"experience.json", "\"nextLevelXP\": 250", "\"nextLevelXP\": 90",
         "error: assets/data/experience.json: levelData[1].nextLevelXP: must be more than the previous level's target (100)"},
        {"cosmetics.json", "\"clientID\": \"helmet_crown\"", "\"clientID\": \"helmet_plume\"",
         "error: assets/data/cosmetics.json: cosmetics[2].clientID: \"helmet_plume\" is used by an earlier item"},
        {"cosmetics.json", "\"defaultCosmetic\": \"helmet_plain\"", "\"defaultCosmetic\": \"helmet_gold\"",
         "error: assets/data/cosmetics.json: defaultCosmetic: \"helmet_gold\" is not the clientID of any item in "
         "cosmetics"},
        {"cosmetics.json", "\"localKey\": \"Golden Crown\"", "\"localKey\": \"\"",
         "error: assets/data/cosmetics.json: cosmetics[2].localKey: must not be empty"},
        {"cosmetics.json", "\"displayImage\": \"Coin\"", "\"displayImage\": \"coin.png\"",
         "error: assets/data/cosmetics.json: cosmetics[2].displayImage: expected one of \"White\", \"RoundedRect\", "
         "\"RoundedRectDashed\", \"Circle\", \"Ring\", \"ArrowDown\", \"ArrowRight\", \"Coin\", \"Padlock\", "
         "\"Chest\", \"Cross\", found \"coin.png\""},
        {"cosmetics.json", "\"subKey\": \"helmets\",", "",
         "error: assets/data/cosmetics.json: subKey: missing; expected a string"},
        {"sounds.json", "\"clip\": \"coin\"", "\"clip\": \"kaboom\"",
         "error: assets/data/sounds.json: sounds.UpgradeButton.clip: the game has no sound named \"kaboom\""},
        {"sounds.json", "\"clip\": \"positive\"", "\"clip\": \"../positive\"",
         "error: assets/data/sounds.json: sounds.ButtonPositive.clip: expected the name of one of the game's sounds, "
         "found \"../positive\""},
        {"sounds.json", "\"Talk\"", "\"Tlak\"", "error: assets/data/sounds.json: sounds.Talk: missing; expected an object"},
        {"sounds.json", "\"volume\": 0.7}", "\"volume\": 1.7}",
         "error: assets/data/sounds.json: sounds.WeaponClash.volume: expected a number from 0 to 1, found 1.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(ErrorOf(c.file, Edited(c.file, c.from, c.to)), c.error);
    }
}

TEST(AuthoredData, AStageMayNameNoTemplateButMustHaveEnemies) {
    const std::string stage = R"({"levels": [{"levelStages": [{"stageID": %ID%, "enemySpawnDatas": %ENEMIES%}]}],
                                  "loopBackXLevels": 1, "scenarioDifficulty": {"Levels": []}})";
    auto make = [&](const std::string& id, const std::string& enemies) {
        std::string text = stage;
        text.replace(text.find("%ID%"), 4, id);
        text.replace(text.find("%ENEMIES%"), 9, enemies);
        return text;
    };
    const std::string one = R"([{"spawnPositionIndex": 0, "enemyWeapon": "MACE"}])";
    for (const char* id : {"null", "\"\""}) {
        const DataResult<LevelList> levels = ParseLevels(make(id, one), "levels.json");
        ASSERT_TRUE(levels.Ok()) << levels.error;
        EXPECT_EQ(levels.value->levels[0].m_levelStages[0].TemplateID(), "stage_basic") << id;
    }
    EXPECT_EQ(ParseLevels(make("\"stage_bridge\"", "[]"), "levels.json").error,
              "error: levels.json: levels[0].levelStages[0].enemySpawnDatas: expected an array of at least 1 entry, "
              "found an empty array");
    std::string stuck = make("null", one);
    stuck.replace(stuck.find("\"loopBackXLevels\": 1"), 20, "\"loopBackXLevels\": 0");
    EXPECT_NE(ParseLevels(stuck, "levels.json").error.find("loopBackXLevels"), std::string::npos)
        << "a loop-back of 0 would never bring the level index back into the list";
}

TEST(AuthoredData, AMissingFileIsNamedAndNothingElseIsRead) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sf-data-missing";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    std::filesystem::copy(DefaultAssetsFolder() + "/data", folder / "data", std::filesystem::copy_options::recursive);
    std::filesystem::remove(folder / "data" / "levels.json");
    const DataResult<AuthoredData> data = LoadAuthoredData(folder.string());
    EXPECT_FALSE(data.Ok());
    EXPECT_EQ(data.error, "error: " + (folder / "data" / "levels.json").string() +
                              ": the file is missing or cannot be opened");
    std::filesystem::remove_all(folder);
}

// The loaders read text from outside the program: whatever the bytes, they answer with a value or
// an error, never an exception or a crash.
TEST(AuthoredData, DamagedTextGivesAnErrorNeverAnException) {
    std::mt19937 random(7);
    const std::string files[] = {"settings.json", "enemy_stats.json", "levels.json", "upgrades.json", "experience.json",
                                 "cosmetics.json", "sounds.json"};
    for (const std::string& file : files) {
        const std::string good = ShippedText(file);
        for (int round = 0; round < 200; ++round) {
            std::string text = good;
            const int edits = 1 + static_cast<int>(random() % 4);
            for (int e = 0; e < edits; ++e) {
                const size_t at = random() % text.size();
                switch (random() % 3) {
                    case 0: text[at] = static_cast<char>(random() % 256); break;
                    case 1: text.erase(at, 1 + random() % 8); break;
                    default: text.insert(at, 1, "{}[]\":,0-e."[random() % 11]); break;
                }
                if (text.empty()) text = "x";
            }
            std::string error;
            EXPECT_NO_THROW(error = ErrorOf(file, text));
            if (!error.empty()) {
                EXPECT_EQ(error.rfind("error: assets/data/" + file + ": ", 0), 0u) << error;
            }
        }
    }
    EXPECT_NE(ErrorOf("levels.json", std::string(100000, '[')), "");
    EXPECT_NE(ErrorOf("levels.json", ""), "");
}
