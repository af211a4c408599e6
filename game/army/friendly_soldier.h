// FriendlySoldier: one of the player's army. It stands in line unarmed (WAITING_FOR_WEAPON) until
// a drawn weapon is put into its hand, and shows a ring while it is the next one to be armed. A
// soldier is armed once and keeps its weapon until it dies or the level ends.
#pragma once
#include "game/army/soldier_base.h"

class GameObject;
class Transform;

class FriendlySoldier final : public SoldierBase {
public:
    void SetHandTransform(Transform* hand) { m_handTransform = hand; }
    void SetSelectionRing(GameObject* ring) { m_selectionRing = ring; }

    void Config(int teamID) override;
    void SetupStateMachine() override;

    void EquipWeapon(GameObject* weaponObject, float weaponWeight);
    bool HasWeapon() const { return m_hasWeapon; }
    float WeaponWeight() const { return m_weaponWeight; }
    void ToggleSelectionRing(bool enabled);
    bool SelectionRingShown() const;

private:
    Transform* m_handTransform = nullptr;   // a part of this soldier's own figure, so it lives as long
    Ref<GameObject> m_selectionRing;
    bool m_hasWeapon = false;
    float m_weaponWeight = 0.0f;
};
