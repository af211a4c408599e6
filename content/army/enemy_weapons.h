// Enemy weapons: the four fixed arms an enemy may carry (long sword, short sword, mace, spear),
// built from steel and wood shapes. Each is a weapon root to sit in the hand, its blade (or shaft)
// along the root's local +y, and one box collider over the striking length, tagged "Weapon" on the
// "EnemyWeapon" layer: the weapon's rays sample along that first collider's up axis.
#pragma once
#include <array>

#include "game/levels/level_scriptable.h"

class GameObject;
class Scene;
class Transform;

struct EnemyWeaponShape {
    float length;        // from the grip to the tip
    float strikeStart;   // where the collider begins along the weapon
    float width;         // of the collider across the weapon
};

const EnemyWeaponShape& ShapeOf(LevelScriptable::Weapons weapon);

GameObject* BuildEnemyWeapon(Scene& scene, Transform& hand, LevelScriptable::Weapons weapon);
// All four, indexed by weapon kind, each inactive until an enemy is given it.
std::array<GameObject*, LevelScriptable::WEAPON_COUNT> BuildEnemyWeapons(Scene& scene, Transform& hand);
