// TagsAndLayers: the tag and collision-layer names the weapons, bodies and castle are found by.
// Register puts them into the scene's tables at start-up, on fixed layer slots, so that layer
// masks are the same in every run.
#pragma once
#include <string_view>

struct TagsAndLayers {
    struct Tags {
        static constexpr std::string_view SOLDIER_TAG = "Soldier";
        static constexpr std::string_view SOLDIER_BODY_TAG = "Body";     // body colliders; weapon hits test for it
        static constexpr std::string_view WEAPON_TAG = "Weapon";         // colliders of a weapon
    };
    struct Layers {
        static constexpr std::string_view FRIENDLY_WEAPON_LAYER = "FriendlyWeapon";
        static constexpr std::string_view FRIENDLY_SOLDIER_BODY = "FriendlySoldierBody";
        static constexpr std::string_view ENEMY_WEAPON_LAYER = "EnemyWeapon";
        static constexpr std::string_view ENEMY_SOLDIER_BODY = "EnemySoldierBody";
        static constexpr std::string_view CASTLE_BRICKS_LAYER = "CastleBricks";
    };

    // Slots 8 to 12, the first ones after the engine's own; false when a slot or name is taken.
    static constexpr int FIRST_LAYER_SLOT = 8;
    static bool Register();
};
