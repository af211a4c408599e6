// FriendlySoldier: one of the player's soldiers. It stands in line unarmed until a drawn weapon
// is handed to it; the weapon's weight then sets its swing speed, swing angle and movement speed,
// and it carries a stalemate controller that weakens endless clashes. It is armed once in its
// life and keeps its weapon, its wounds and its controller from stage to stage.
#pragma once
#include <memory>

#include "game/army/soldier_base.h"
#include "game/army/stalemate_controller.h"

class FriendlySoldier final : public SoldierBase {
public:
    static constexpr float MIN_STATS_VALUE = 0.1f;
    static constexpr float MIN_STALEMATE_TIME = 0.2f;

    struct FriendlyParts {
        Transform* handTransform = nullptr;
        GameObject* selectionRing = nullptr;
        GameObject* equippedParticle = nullptr;
    };

    FriendlySoldier(Parts parts, FriendlyParts friendly);

    void Update() override;

    void Config(int teamID) override;
    void SetupStateMachine() override;
    void HandleBattleStartEvent() override;
    void CalculateHealth() override;
    float GetDamageValue() const override;
    void DoDamage(float damageTaken, Callback soldierKilledCallback) override;
    using SoldierBase::TryDoDamage;
    using SoldierBase::TryToKnockBack;
    void TryDoDamage(SoldierBase* soldierToAtack) override;
    void TryToKnockBack(SoldierBase* soldierToAtack) override;
    // Every strike counts for the stalemate, even in the cool-down.
    bool StrikesCount() const override { return true; }

    void EquipWeapon(GameObject* weaponObject, float weaponWeight);
    bool HasWeapon() const { return m_hasWeapon; }
    float WeaponWeight() const { return m_weaponWeight; }   // 0 until armed
    void ToggleSelectionRing(bool enabled);
    bool IsSelectionRingShown() const;
    void ProcessWeight(float weaponWeight);

    StalemateController* Stalemate() const { return m_stalemateController.get(); }

private:
    void ResetStalemateCount();

    Transform* m_handTransform;
    Ref<GameObject> m_selectionRing;
    Ref<GameObject> m_equippedParticle;
    std::unique_ptr<StalemateController> m_stalemateController;
    bool m_hasWeapon = false;
    float m_weaponWeight = 0.0f;
    float m_staleMateTimer = 0.0f;
};
