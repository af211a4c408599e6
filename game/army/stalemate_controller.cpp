/*
 * Keeps a current and a starting pair of swing speed and knock-back, and pushes the current pair
 * to the soldier after each change; the soldier's own values are never read back.
 */
#include "game/army/stalemate_controller.h"

#include <algorithm>

#include "game/army/soldier_base.h"
#include "game/army/soldier_settings.h"

StalemateController::StalemateController(SoldierBase& soldierBase, float swingSpeed, float knockbackForce)
    : m_soldierBase(soldierBase),
      m_swingSpeed(swingSpeed),
      m_knockbackForce(knockbackForce),
      m_startSwingSpeed(swingSpeed),
      m_startKnockbackForce(knockbackForce) {}

void StalemateController::RegisterWeaponClash() {
    ++m_numberClashesWithoutDamage;
    // With a minimum of 5, the fifth clash already weakens the soldier, not only the sixth.
    if (m_numberClashesWithoutDamage >= SoldierSettings().gameplaySettings().minNumClashesToEnable) Reduce();
}

void StalemateController::ResetValues() {
    m_swingSpeed = m_startSwingSpeed;
    m_knockbackForce = m_startKnockbackForce;
    m_soldierBase.UpdateValuesFromStalemate(m_swingSpeed, m_knockbackForce);
}

void StalemateController::Reduce() {
    const ClientGameplaySettings& settings = SoldierSettings().gameplaySettings();
    // From 10, with a reduction of 4 and a floor of 5, the speed goes to 6 and then stays at 5.
    m_swingSpeed = std::max(m_swingSpeed - settings.swingSpeedReduction, settings.minStalemateSwingSpeed);
    m_knockbackForce = std::max(m_knockbackForce - settings.knockbackForceReduction, settings.minStalemateKnockBack);
    m_soldierBase.UpdateValuesFromStalemate(m_swingSpeed, m_knockbackForce);
}
