/*
 * Checks that the shipped data files load as they are and that a spoiled copy gives back an error
 * naming the file and, where there is one, the field. Most tests take the shipped text, change it
 * as a string or as a parsed document, and hand it in memory to the parser that ErrorOf picks by
 * file name. The test of missing files instead loads a whole folder, a temporary copy it makes and
 * removes itself. As the edits start from the shipped files, changing those files can break an
 * edit or an expected message here.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/data/authored_data.h"
#include "game/data/experience_file.h"

namespace {

// A file that cannot be opened gives an empty string, which Edited then reports as text it did not
// find.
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
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns a string. The test therefore goes on, and the check below is needed: replacing
    // at npos would throw.
    EXPECT_NE(at, std::string::npos) << from << " is not in " << file;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The shipped file read as JSON, changed by `edit` and written out again.
std::string EditedDocument(const std::string& file, const std::function<void(nlohmann::json&)>& edit) {
    // Parsing and dumping sorts the keys of an object and puts the document on one line, so this
    // way suits errors that name a field, not those that give a line and column. It cannot produce
    // broken syntax or a repeated key either; Edited does that.
    nlohmann::json document = nlohmann::json::parse(ShippedText(file));
    edit(document);
    return document.dump();
}

// Gives the parser's error for the text, or an empty string when it loads. The name passed on has
// a fixed folder, so expected messages do not depend on where the assets lie. A file name that
// matches none of the constants is read as experience data, so a misspelled name in a test leads
// to a puzzling error.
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
    // Stops here on failure, since the checks below read data.value.
    ASSERT_TRUE(data.Ok()) << data.error;
    EXPECT_GE(data.value->levels.levels.size(), 10u);
    EXPECT_EQ(data.value->enemyStats.size(), 4u);
    EXPECT_EQ(data.value->upgrades.armySize.GetName(), "Army");
    EXPECT_EQ(data.value->cosmetics.defaultCosmetic, data.value->cosmetics.cosmetics.at(0).clientID);
    // The army never outgrows the friendly line of ten.
    const auto& army = data.value->upgrades.armySize;
    // Climbs to the first level at the cap; the loop ends because the shipped army upgrade has
    // one. The army starts at 2 soldiers and gains 1 a level, so at the cap of 8 it has 2 + 8 =
    // 10, just what the line can take.
    int level = 0;
    while (!army.IsAtLevelCap(level)) ++level;
    EXPECT_LE(static_cast<int>(army.GetValue(level, true)), 10);
}

// The whole message is compared, so the wording, the order of listed names and the way a wrong
// value is printed are all fixed here. Adding a field to the ai settings, for example, also
// changes the text expected for an unknown field.
TEST(AuthoredData, EachProblemIsOneErrorNamingTheFileAndTheField) {
    struct Case { const char* file; std::string from; std::string to; std::string error; };
    // An edit hits the first match in the file, and the index in the message follows from that:
    // the first spawnPositionIndex of 2 belongs to the second enemy of the first stage. Changed to
    // 14 it leaves the range 0 to 13; changed to 3 it stays within the range but meets an enemy
    // already on that point.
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

// A null and an empty stage name both fall back to "stage_basic", while an empty list of enemies
// is refused even under a valid stage name.
TEST(AuthoredData, AStageMayNameNoTemplateButMustHaveEnemies) {
    const std::string stage = R"({"levels": [{"levelStages": [{"stageID": %ID%, "enemySpawnDatas": %ENEMIES%}]}],
                                  "loopBackXLevels": 1, "scenarioDifficulty": {"Levels": []}})";
    auto make = [&](const std::string& id, const std::string& enemies) {
        std::string text = stage;
        // The counts 4 and 9 are the lengths of the two placeholders and must change with them.
        // The work is done on a copy, so `stage` can be filled in again.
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
    // 20 is the length of the text being replaced, quotes, colon, space and digit included.
    stuck.replace(stuck.find("\"loopBackXLevels\": 1"), 20, "\"loopBackXLevels\": 0");
    EXPECT_NE(ParseLevels(stuck, "levels.json").error.find("loopBackXLevels"), std::string::npos)
        << "a loop-back of 0 would never bring the level index back into the list";
}

// Data that reads well but would start the game into a dead end: a level with no ground to stand
// on, a castle where a stage belongs, more stages than the navigation world holds, an army that
// can be empty or beyond counting, offline earnings that take coins away.
TEST(AuthoredData, DataThatWouldLeadIntoADeadEndIsRefused) {
    using nlohmann::json;
    struct Case { const char* file; std::function<void(json&)> edit; std::string error; };
    // The return type json& matters: without it the lambda would return a copy, and the edit would
    // be lost without the document changing.
    auto firstStage = [](json& d) -> json& { return d["levels"][0]["levelStages"][0]; };
    auto stages = [](json& d, size_t count) {
        json& list = d["levels"][0]["levelStages"];
        // Copied before the list is emptied, as a reference into it would dangle. Assigning
        // json::array() keeps a count of 0 an empty array; a default json value would be written
        // as null and test another error.
        const json one = list[0];
        list = json::array();
        for (size_t i = 0; i < count; ++i) list.push_back(one);
    };
    auto army = [](json& d) -> json& { return d["upgrades"][0]; };
    auto offline = [](json& d) -> json& { return d["upgrades"][2]; };
    const std::string stageNames = "expected one of \"stage_basic\", \"stage_bridge\", \"stage_forest\", found ";
    // The message names the first level that falls outside the range. With the army starting at 2,
    // a gain of -0.5 gives 2, 1.5, 1 and then 0.5 at level 3; with the shipped gain of 1, a cap of
    // 19 lets it reach 2 + 19 = 21. The offline earnings start at 4, so a gain of -1 passes 0 at
    // level 4 and gives -1 at level 5.
    const Case cases[] = {
        {"levels.json", [&](json& d) { firstStage(d)["stageID"] = "stage_swamp"; },
         "levels[0].levelStages[0].stageID: " + stageNames + "\"stage_swamp\""},
        {"levels.json", [&](json& d) { firstStage(d)["stageID"] = "stage_basic "; },
         "levels[0].levelStages[0].stageID: " + stageNames + "\"stage_basic \""},
        {"levels.json", [&](json& d) { firstStage(d)["stageID"] = "stage_castle"; },
         "levels[0].levelStages[0].stageID: \"stage_castle\" is the castle, which the game adds after each level's last "
         "stage; list one of the other stages here"},
        {"levels.json", [&](json& d) { stages(d, 0); },
         "levels[0].levelStages: expected an array of 1 to 31 entries, found an empty array"},
        {"levels.json", [&](json& d) { stages(d, 32); },
         "levels[0].levelStages: expected an array of 1 to 31 entries, found 32 entries"},
        {"levels.json", [&](json& d) { stages(d, 2000); },
         "levels[0].levelStages: expected an array of 1 to 31 entries, found 2000 entries"},
        {"upgrades.json", [&](json& d) { army(d)["value"]["initialValue"] = 0; },
         "upgrades[0].value: gives 0 soldiers at level 0; expected 1 to 20 at every level up to its cap (8)"},
        {"upgrades.json", [&](json& d) { army(d)["value"]["initialValue"] = -5; },
         "upgrades[0].value: gives -5 soldiers at level 0; expected 1 to 20 at every level up to its cap (8)"},
        {"upgrades.json", [&](json& d) { army(d)["value"]["initialValue"] = 0.5; },
         "upgrades[0].value: gives 0.5 soldiers at level 0; expected 1 to 20 at every level up to its cap (8)"},
        {"upgrades.json", [&](json& d) { army(d)["value"]["increaseValue"] = -0.5; },
         "upgrades[0].value: gives 0.5 soldiers at level 3; expected 1 to 20 at every level up to its cap (8)"},
        {"upgrades.json", [&](json& d) { army(d)["value"]["initialValue"] = 1e4; },
         "upgrades[0].value: gives 10000 soldiers at level 0; expected 1 to 20 at every level up to its cap (8)"},
        {"upgrades.json", [&](json& d) { army(d)["value"]["initialValue"] = 1e9; },
         "upgrades[0].value: gives 1000000000 soldiers at level 0; expected 1 to 20 at every level up to its cap (8)"},
        {"upgrades.json", [&](json& d) { army(d)["levelCap"]["maxLevel"] = 19; },
         "upgrades[0].value: gives 21 soldiers at level 19; expected 1 to 20 at every level up to its cap (19)"},
        {"upgrades.json", [&](json& d) { army(d)["levelCap"]["isCapped"] = false; },
         "upgrades[0].value: gives 21 soldiers at level 19; expected 1 to 20 at every level up to 100000, as it has no cap"},
        {"upgrades.json", [&](json& d) { offline(d)["value"]["initialValue"] = -1e9; },
         "upgrades[2].value: gives -1000000000 coins a minute at level 0; expected 0 to 17895697 at every level up to "
         "its cap (15)"},
        {"upgrades.json", [&](json& d) { offline(d)["value"]["increaseValue"] = -1; },
         "upgrades[2].value: gives -1 coins a minute at level 5; expected 0 to 17895697 at every level up to its cap (15)"},
        {"upgrades.json", [&](json& d) { offline(d)["value"]["initialValue"] = 1e9; },
         "upgrades[2].value: gives 1000000000 coins a minute at level 0; expected 0 to 17895697 at every level up to "
         "its cap (15)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(ErrorOf(c.file, EditedDocument(c.file, c.edit)), "error: assets/data/" + std::string(c.file) + ": " + c.error);
    }
    // The bounds themselves are playable: an empty stage name is the default stage, a level may
    // have 31 stages, the army may be one soldier or twenty, offline earnings may pay nothing.
    const Case fine[] = {
        {"levels.json", [&](json& d) { firstStage(d)["stageID"] = ""; }, ""},
        {"levels.json", [&](json& d) { stages(d, 31); }, ""},
        {"upgrades.json", [&](json& d) { army(d)["value"]["initialValue"] = 1; army(d)["value"]["increaseValue"] = 0; }, ""},
        {"upgrades.json", [&](json& d) { army(d)["levelCap"]["maxLevel"] = 18; }, ""},
        {"upgrades.json", [&](json& d) { offline(d)["value"]["initialValue"] = 0; offline(d)["value"]["increaseValue"] = 0; }, ""},
    };
    // The expected error is empty, which is what ErrorOf gives for text that loads. The army
    // capped at level 18 reaches 2 + 18 = 20, the upper bound itself, one level below the cap
    // refused above.
    for (const Case& c : fine) {
        EXPECT_EQ(ErrorOf(c.file, EditedDocument(c.file, c.edit)), c.error);
    }
}

// JSON sets no limit on the size of a number, so 1e400 is valid syntax that a double cannot hold.
// The error must still name the field. The text is edited directly because a parsed document could
// not carry such a number.
TEST(AuthoredData, ANumberBeyondADoubleIsNamedByItsField) {
    EXPECT_EQ(ErrorOf("settings.json", Edited("settings.json", "\"minDrawingLength\": 0.6", "\"minDrawingLength\": 1e400")),
              "error: assets/data/settings.json: gameplay.minDrawingLength: expected a number, found one too large to hold "
              "(beyond 1.8e308)");
    // The same holds for a negative number, and in a field for whole numbers the overflow is
    // reported before the range 0 to 13 is looked at.
    EXPECT_EQ(ErrorOf("levels.json", Edited("levels.json", "\"spawnPositionIndex\": 2,", "\"spawnPositionIndex\": -1e999,")),
              "error: assets/data/levels.json: levels[0].levelStages[0].enemySpawnDatas[1].spawnPositionIndex: expected a "
              "number, found one too large to hold (beyond 1.8e308)");
}

// A file that is missing, a folder or a pipe in a file's place is named, with what it is, and
// nothing after it is read (a pipe would block the start).
TEST(AuthoredData, AFileThatIsNotThereOrNotAFileIsNamedAndNothingElseIsRead) {
    namespace fs = std::filesystem;
    struct Case { std::function<void(const fs::path&)> replace; std::string problem; };
    const Case cases[] = {
        {[](const fs::path&) {}, "the file is missing or cannot be opened"},
        {[](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
        {[](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
    };
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("sf-data-missing-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // Clears what the case before left, then copies the full set of files, so that levels.json
        // is the one thing wrong. It is removed first because neither a folder nor a pipe can be
        // made where a file already stands.
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        fs::copy(DefaultAssetsFolder() + "/data", folder / "data", fs::copy_options::recursive);
        fs::remove(folder / "data" / "levels.json");
        c.replace(folder / "data" / "levels.json");
        const DataResult<AuthoredData> data = LoadAuthoredData(folder.string());
        EXPECT_FALSE(data.Ok());
        // Comparing the whole text also shows that the error ends there, with nothing about
        // another file. The path is the one built from the folder passed in.
        EXPECT_EQ(data.error, "error: " + (folder / "data" / "levels.json").string() + ": " + c.problem);
    }
    fs::remove_all(folder);
}

// The loaders read text from outside the program: whatever the bytes, they answer with a value or
// an error, never an exception or a crash.
TEST(AuthoredData, DamagedTextGivesAnErrorNeverAnException) {
    // The fixed seed makes the sequence the same in each run, so a failure can be repeated.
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
                // Overwrites one byte with any value, which can also break the UTF-8 encoding, or
                // erases 1 to 8 bytes, or inserts one of 11 characters that mean something in
                // JSON. The last kind tends to get past the first characters and upset the
                // structure instead. Erasing near the end is cut short by the string itself.
                switch (random() % 3) {
                    case 0: text[at] = static_cast<char>(random() % 256); break;
                    case 1: text.erase(at, 1 + random() % 8); break;
                    default: text.insert(at, 1, "{}[]\":,0-e."[random() % 11]); break;
                }
                // The next edit takes a remainder by the size, which must not be zero.
                if (text.empty()) text = "x";
            }
            std::string error;
            EXPECT_NO_THROW(error = ErrorOf(file, text));
            // Some edits leave the data valid, for example a changed digit, so an empty error is
            // accepted. Where there is one, it must begin with the file's name; rfind from
            // position 0 looks at the start of the string and nowhere else.
            if (!error.empty()) {
                EXPECT_EQ(error.rfind("error: assets/data/" + file + ": ", 0), 0u) << error;
            }
        }
    }
    // A reader that calls itself for each nested array could run out of stack at this depth, and
    // empty text holds no value at all; both must come back as an ordinary error.
    EXPECT_NE(ErrorOf("levels.json", std::string(100000, '[')), "");
    EXPECT_NE(ErrorOf("levels.json", ""), "");
}
