// EnemySoldier: one of the stage's defenders. It waits (IDLE) where the level placed it, holding
// one of the four authored weapons, chosen by the level data; the weapons it does not carry stay
// hidden in its hand.
#pragma once
#include <array>

#include "game/army/soldier_base.h"
#include "game/levels/level_scriptable.h"

class GameObject;

class EnemySoldier final : public SoldierBase {
public:
    void SetWeaponObject(LevelScriptable::Weapons weapon, GameObject* object) {
        m_weaponObjects[static_cast<size_t>(weapon)] = object;
    }

    void SetupStateMachine() override;
    void CalculateHealth() override;

    void AssignWeapon(LevelScriptable::Weapons weapon);
    LevelScriptable::Weapons Weapon() const { return m_weapon; }

private:
    std::array<Ref<GameObject>, LevelScriptable::WEAPON_COUNT> m_weaponObjects;
    LevelScriptable::Weapons m_weapon = LevelScriptable::Weapons::LONG_SWORD;
};
