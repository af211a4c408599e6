// StalemateController: breaks endless weapon clashes. A friendly soldier counts its clashes since
// it last dealt or took damage; from a configured number of clashes on, every further clash
// slows its swing and weakens its knock-back, down to configured floors, until a blow gets
// through. Damage resets the count but not the weakening; the next battle start restores the
// soldier's own values. Enemies are never weakened.
#pragma once

class SoldierBase;

class StalemateController {
public:
    StalemateController(SoldierBase& soldierBase, float swingSpeed, float knockbackForce);

    void RegisterWeaponClash();
    void ResetNumHitsWithoutDamage() { m_numberClashesWithoutDamage = 0; }
    void ResetValues();

    int ClashesWithoutDamage() const { return m_numberClashesWithoutDamage; }
    float SwingSpeed() const { return m_swingSpeed; }
    float KnockbackForce() const { return m_knockbackForce; }

private:
    void Reduce();

    SoldierBase& m_soldierBase;   // the soldier that owns this controller
    int m_numberClashesWithoutDamage = 0;
    float m_swingSpeed;
    float m_knockbackForce;
    float m_startSwingSpeed;
    float m_startKnockbackForce;
};
