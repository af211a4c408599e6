#include "game/data/level_file.h"

#include <array>

namespace {

std::vector<std::string_view> WeaponNames() {
    std::vector<std::string_view> names;
    for (int i = 0; i < LevelScriptable::WEAPON_COUNT; ++i) names.emplace_back(WeaponName(static_cast<LevelScriptable::Weapons>(i)));
    return names;
}

// A name no template has would leave a level with nothing to stand on; the castle's template
// holds no enemies of the level, so listed as a stage it could never be cleared.
std::string ReadStageID(const DataValue& value) {
    static const std::vector<std::string_view> s_names(LevelScriptable::STAGE_IDS.begin(), LevelScriptable::STAGE_IDS.end());
    const std::string id = value.String();
    if (id.empty()) return id;
    if (id == LevelScriptable::CASTLE_STAGE_ID) {
        value.Fail("\"" + id + "\" is the castle, which the game adds after each level's last stage; list one of " +
                   "the other stages here");
    }
    return std::string(s_names[static_cast<size_t>(value.Choice(s_names))]);
}

LevelScriptable::LevelStage ReadStage(DataValue value) {
    DataObject o = value.Object();
    LevelScriptable::LevelStage stage;
    const DataValue id = o.Field("stageID");
    if (!id.IsNull()) stage.stageID = ReadStageID(id);
    // A stage without enemies could never be cleared, so it would hold the player for ever.
    const DataValue enemies = o.Field("enemySpawnDatas");
    std::array<bool, LevelScriptable::MAX_SPAWN_POINTS> taken{};
    for (const DataValue& entry : enemies.Array(1)) {
        DataObject e = entry.Object();
        LevelScriptable::EnemySpawnData spawn{};
        const DataValue index = e.Field("spawnPositionIndex");
        spawn.spawnPositionIndex = index.Int({0, LevelScriptable::MAX_SPAWN_POINTS - 1});
        if (taken[static_cast<size_t>(spawn.spawnPositionIndex)]) {
            index.Fail("spawn point " + std::to_string(spawn.spawnPositionIndex) + " already has an enemy in this stage");
        }
        taken[static_cast<size_t>(spawn.spawnPositionIndex)] = true;
        spawn.enemyWeapon = ReadWeapon(e.Field("enemyWeapon"));
        e.Done();
        stage.enemySpawnDatas.push_back(spawn);
    }
    o.Done();
    return stage;
}

ScenarioDifficulty ReadScenarioDifficulty(DataValue value) {
    static const std::vector<std::string_view> NAMES{"DIFFICULTY_EASY", "DIFFICULTY_EASY_MEDIUM", "DIFFICULTY_MEDIUM",
                                                     "DIFFICULTY_MEDIUM_HARD", "DIFFICULTY_HARD"};
    DataObject o = value.Object();
    ScenarioDifficulty table;
    for (const DataValue& level : o.Field("Levels").Array()) {
        DataObject l = level.Object();
        ScenarioDifficulty::LevelDifficulty entry;
        for (const DataValue& d : l.Field("chunkDifficulties").Array()) {
            entry.m_chunkDifficulties.push_back(static_cast<ScenarioDifficulty::Difficulty>(d.Choice(NAMES)));
        }
        l.Done();
        table.Levels.push_back(std::move(entry));
    }
    o.Done();
    return table;
}

}  // namespace

LevelScriptable::Weapons ReadWeapon(const DataValue& value) {
    static const std::vector<std::string_view> s_names = WeaponNames();
    return static_cast<LevelScriptable::Weapons>(value.Choice(s_names));
}

LevelList ReadLevels(DataValue root) {
    DataObject o = root.Object();
    LevelList list;
    for (const DataValue& level : o.Field("levels").Array(1)) {
        DataObject l = level.Object();
        LevelScriptable data;
        // A level is at least one stage and then its castle.
        for (const DataValue& stage : l.Field("levelStages").Array(1, LevelScriptable::MAX_STAGES)) {
            data.m_levelStages.push_back(ReadStage(stage));
        }
        l.Done();
        list.levels.push_back(std::move(data));
    }
    // At least 1: a step of 0 would never bring the index back into the list.
    list.loopBackXLevels = o.Field("loopBackXLevels").Int({1.0, static_cast<double>(list.levels.size())});
    list.scenarioDifficulty = ReadScenarioDifficulty(o.Field("scenarioDifficulty"));
    o.Done();
    return list;
}

DataResult<LevelList> ParseLevels(std::string_view text, std::string_view fileName) {
    return ReadDataFile<LevelList>(text, fileName, ReadLevels);
}
