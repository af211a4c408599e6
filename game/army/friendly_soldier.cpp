#include "game/army/friendly_soldier.h"

#include "engine/scene/game_object.h"

void FriendlySoldier::Config(int teamID) {
    SoldierBase::Config(teamID);
    m_hasWeapon = false;
}

void FriendlySoldier::SetupStateMachine() {
    SoldierBase::SetupStateMachine();
    m_stateMachine.SetState(States::AIState::WAITING_FOR_WEAPON);
}

void FriendlySoldier::EquipWeapon(GameObject* weaponObject, float weaponWeight) {
    if (m_hasWeapon || !weaponObject) return;
    Transform& weapon = weaponObject->GetTransform();
    weapon.SetParent(m_handTransform ? m_handTransform : &GetTransform(), false);
    weapon.SetLocalPosition(Vec3(0.0f));
    weapon.SetLocalEulerAngles(Vec3(0.0f));
    m_hasWeapon = true;
    m_weaponWeight = weaponWeight;
    ToggleSelectionRing(false);
}

void FriendlySoldier::ToggleSelectionRing(bool enabled) {
    if (m_selectionRing) m_selectionRing->SetActive(enabled);
}

bool FriendlySoldier::SelectionRingShown() const { return m_selectionRing && m_selectionRing->ActiveSelf(); }
