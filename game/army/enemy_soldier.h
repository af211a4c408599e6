// EnemySoldier: a soldier of the other side. It carries one of four authored weapons, chosen by the
// level data when it is placed, and takes its health, damage and speeds from the stats for that
// weapon at each battle start, plus the stored bonuses that grow as the player wins.
#pragma once
#include <array>

#include "game/army/soldier_base.h"
#include "game/flow/client_settings.h"

class RayCastWeapon;

class EnemySoldier final : public SoldierBase {
public:
    static constexpr float MIN_HEALTH = 1.0f;   // whatever the stored bonus has fallen to

    using WeaponObjects = std::array<RayCastWeapon*, LevelScriptable::WEAPON_COUNT>;

    EnemySoldier(Parts parts, WeaponObjects weaponObjects);

    void Config(int teamID) override;
    void SetupStateMachine() override;
    void HandleBattleStartEvent() override;
    void CalculateHealth() override;
    float GetDamageValue() const override;

    void AssignWeapon(LevelScriptable::Weapons weapon);
    LevelScriptable::Weapons Weapon() const { return m_weapon; }
    RayCastWeapon* WeaponObject(LevelScriptable::Weapons weapon) const;

private:
    void ProcessStats();

    std::array<Ref<RayCastWeapon>, LevelScriptable::WEAPON_COUNT> m_weaponObjects;
    LevelScriptable::Weapons m_weapon = LevelScriptable::Weapons::LONG_SWORD;
    const EnemyAiDefaultStats* m_enemyStats = nullptr;   // authored, lives as long as the game
};
