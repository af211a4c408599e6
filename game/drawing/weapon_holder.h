// WeaponHolder: what a weapon needs of the soldier holding it. A weapon's rays report their
// strikes here, and the holder's own rules (team, cool-down, push-back, a dead or absent target)
// decide whether anything happens. The soldier component implements it; the target is the holder
// found on the struck collider's object or above it, and may be none.
#pragma once

class WeaponHolder {
public:
    static constexpr int FRIENDLY_ID = 0;

    virtual ~WeaponHolder() = default;
    virtual int TeamID() const = 0;
    virtual void TryDoDamage(WeaponHolder* soldierToAtack) = 0;
    virtual void TryToKnockBack(WeaponHolder* soldierToAtack) = 0;
    // False while whatever the rays struck would change nothing (the holder's rules would turn
    // every strike away): the weapon then casts none.
    virtual bool StrikesCount() const { return true; }
};
