/*
 * Converts weapons to their data names and back through one table.
 */
#include "game/levels/level_scriptable.h"

namespace {
// The order must match the values of Weapons, because both functions use the position as the enum
// value: "MACE" at position 2 is Weapons::MACE.
constexpr const char* WEAPON_NAMES[LevelScriptable::WEAPON_COUNT] = {"LONG_SWORD", "SHORT_SWORD", "MACE", "SPEAR"};
}  // namespace

const char* WeaponName(LevelScriptable::Weapons weapon) {
    const int index = static_cast<int>(weapon);
    return index >= 0 && index < LevelScriptable::WEAPON_COUNT ? WEAPON_NAMES[index] : "UNKNOWN_WEAPON";
}

std::optional<LevelScriptable::Weapons> WeaponFromName(std::string_view name) {
    for (int i = 0; i < LevelScriptable::WEAPON_COUNT; ++i) {
        if (name == WEAPON_NAMES[i]) return static_cast<LevelScriptable::Weapons>(i);
    }
    return std::nullopt;
}
