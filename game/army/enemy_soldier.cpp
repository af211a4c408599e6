#include "game/army/enemy_soldier.h"

#include "engine/scene/game_object.h"
#include "game/army/army_manager.h"

void EnemySoldier::SetupStateMachine() {
    SoldierBase::SetupStateMachine();
    m_stateMachine.SetState(States::AIState::IDLE);
}

void EnemySoldier::CalculateHealth() {
    const EnemyAiDefaultStats* stats = ArmyManager::Instance()->GetStatsFromWeaponType(m_weapon);
    if (!stats) {
        SoldierBase::CalculateHealth();
        return;
    }
    m_totalHealth = stats->soldierDefaultHealth + ArmyManager::StoredHealthBonus(m_teamID);
}

void EnemySoldier::AssignWeapon(LevelScriptable::Weapons weapon) {
    m_weapon = weapon;
    if (GameObject* object = m_weaponObjects[static_cast<size_t>(weapon)].Get()) object->SetActive(true);
    CalculateHealth();
    m_currentHealth = m_totalHealth;
}
