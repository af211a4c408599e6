#include "game/army/enemy_soldier.h"

#include <algorithm>

#include "game/army/battlefield.h"
#include "game/drawing/ray_cast_weapon.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay.h"

using States::AIState;

EnemySoldier::EnemySoldier(Parts parts, WeaponObjects weaponObjects) : SoldierBase(std::move(parts)) {
    for (size_t i = 0; i < weaponObjects.size(); ++i) m_weaponObjects[i] = weaponObjects[i];
}

void EnemySoldier::Config(int teamID) {
    SoldierBase::Config(teamID);
    PlayAnimationByName(ANIM_IDLE_READY, nullptr, 0);
}

void EnemySoldier::SetupStateMachine() {
    SoldierBase::SetupStateMachine();
    m_stateMachine->SetState(AIState::IDLE);
}

void EnemySoldier::AssignWeapon(LevelScriptable::Weapons weapon) {
    m_weapon = weapon;
    RayCastWeapon* chosen = WeaponObject(weapon);
    if (!chosen) return;
    chosen->GetGameObject().SetActive(true);
    chosen->Initialise(*this);
}

RayCastWeapon* EnemySoldier::WeaponObject(LevelScriptable::Weapons weapon) const {
    const int index = static_cast<int>(weapon);
    return index >= 0 && index < LevelScriptable::WEAPON_COUNT ? m_weaponObjects[index].Get() : nullptr;
}

void EnemySoldier::HandleBattleStartEvent() {
    const Battlefield* field = Battlefield::Current();
    m_enemyStats = field ? field->StatsFor(m_weapon) : nullptr;
    SoldierBase::HandleBattleStartEvent();
    ProcessStats();
}

// Every weapon a level places has its stats; one without would have no health to fight with. The
// bonus has no floor, and after many lost stages it could leave an enemy that dies at the first
// touch (or is born dead), so every enemy keeps at least MIN_HEALTH.
void EnemySoldier::CalculateHealth() {
    const float base = m_enemyStats ? m_enemyStats->soldierDefaultHealth : 0.0f;
    m_totalHealth = m_currentHealth =
        std::max(MIN_HEALTH, base + StoredBonus(BucketGameplay::GLOBAL_HEALTH_MULTIPLIER, m_teamID));
}

float EnemySoldier::GetDamageValue() const {
    const float base = m_enemyStats ? m_enemyStats->soldierDefaultDamage : 0.0f;
    return base + StoredBonus(BucketGameplay::GLOBAL_DAMAGE_MULTIPLIER, m_teamID);
}

void EnemySoldier::ProcessStats() {
    if (!m_enemyStats) return;
    m_swingAngle = m_enemyStats->soldierDefaultSwingAngle;
    m_swingSpeed = m_enemyStats->soldierDefaultSwingSpeed;
    m_movementSpeed = m_enemyStats->soldierDefaultMovementSpeed;
}
