// LevelScriptable: one authored level, the stages in play order and the enemies standing in each.
// The castle stage that closes every level is not listed here; the level manager adds it.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nav/nav_types.h"

struct LevelScriptable {
    static constexpr int MAX_SPAWN_POINTS = 14;   // enemy spawn points of a stage template: 0-13

    enum class Weapons { LONG_SWORD = 0, SHORT_SWORD = 1, MACE = 2, SPEAR = 3 };
    static constexpr int WEAPON_COUNT = 4;

    // The stage templates a level lists. The castle's closes every level and is added after the
    // last listed stage, so a level never lists it itself.
    static constexpr std::array<std::string_view, 3> STAGE_IDS{"stage_basic", "stage_bridge", "stage_forest"};
    static constexpr const char* CASTLE_STAGE_ID = "stage_castle";
    // Every stage of a level and its castle stand on the ground at once, each with its own mesh.
    static constexpr int MAX_STAGES = MAX_NAV_MESHES - 1;

    struct EnemySpawnData {
        int spawnPositionIndex;
        Weapons enemyWeapon;
    };

    struct LevelStage {
        static constexpr const char* DEFAULT_STAGE_ID = "stage_basic";
        std::optional<std::string> stageID;            // none or empty: DEFAULT_STAGE_ID
        std::vector<EnemySpawnData> enemySpawnDatas;   // one entry per enemy

        std::string TemplateID() const { return stageID && !stageID->empty() ? *stageID : DEFAULT_STAGE_ID; }
    };

    std::vector<LevelStage> m_levelStages;
};

// The name a weapon has in data files and logs ("LONG_SWORD"), and back; none for an unknown name.
const char* WeaponName(LevelScriptable::Weapons weapon);
std::optional<LevelScriptable::Weapons> WeaponFromName(std::string_view name);
