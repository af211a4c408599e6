/*
 * Arms a friendly soldier and derives its fighting stats from the weapon's weight. It starts out
 * waiting for a weapon; EquipWeapon attaches one, and ProcessWeight sets the speeds and builds the
 * stalemate controller from them. In battle, clashes are registered with that controller at a
 * limited rate, and damage dealt or taken resets its count. Wounds carry over from one battle
 * start to the next.
 */
#include "game/army/friendly_soldier.h"

#include "core/qorvin.h"
#include "engine/base/game_clock.h"
#include "engine/nav/nav_agent.h"
#include "game/army/blow_effects.h"
#include "game/flow/stereo_pan.h"
#include "game/army/soldier_settings.h"
#include "game/drawing/ray_cast_weapon.h"
#include "toolkit/audio/audio_sound_list.h"
#include "toolkit/audio/haptics_manager.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay.h"

using QVHaptics::Haptics::HapticType;
using States::AIState;

FriendlySoldier::FriendlySoldier(Parts parts, FriendlyParts friendly)
    : SoldierBase(std::move(parts)),
      m_handTransform(friendly.handTransform),
      m_selectionRing(friendly.selectionRing),
      m_equippedParticle(friendly.equippedParticle) {}

void FriendlySoldier::Config(int teamID) {
    SoldierBase::Config(teamID);
    m_hasWeapon = false;
}

void FriendlySoldier::SetupStateMachine() {
    SoldierBase::SetupStateMachine();
    m_stateMachine->SetState(AIState::WAITING_FOR_WEAPON);
}

// Takes one weapon only: a second call, or a null weapon, changes nothing until Config clears the
// flag.
void FriendlySoldier::EquipWeapon(GameObject* weaponObject, float weaponWeight) {
    if (m_hasWeapon || !weaponObject) return;
    weaponObject->GetTransform().SetParent(m_handTransform, true);
    // Zeroing the local position and angles after parenting puts the weapon exactly at the hand,
    // wherever it was drawn.
    weaponObject->GetTransform().SetLocalPosition(Vec3(0.0f));
    weaponObject->GetTransform().SetLocalEulerAngles(Vec3(0.0f));
    m_hasWeapon = true;
    m_weaponWeight = weaponWeight;
    weaponObject->AddComponent<RayCastWeapon>()->Initialise(*this);
    ProcessWeight(weaponWeight);
    ToggleSelectionRing(false);
    if (m_equippedParticle) m_equippedParticle->SetActive(true);
    PlayAnimationByName(ANIM_IDLE_READY, nullptr, 0);
    QVCore::Qorvin::TriggerHaptics(HapticType::MEDIUM);
    QVCore::Qorvin::PlaySound(QVAudio::AudioSoundList::WEAPON_DRAWN);
}

void FriendlySoldier::ToggleSelectionRing(bool enabled) {
    if (m_selectionRing) m_selectionRing->SetActive(enabled);
}

bool FriendlySoldier::IsSelectionRingShown() const { return m_selectionRing && m_selectionRing->ActiveSelf(); }

void FriendlySoldier::ProcessWeight(float weaponWeight) {
    const ClientAiSettings& ai = SoldierSettings().aiSettings();
    // Weights outside 0 to 1 are clamped, so 1.4 counts as 1. With a minimum of 2 and a maximum of
    // 6, a weight of 0.25 gives 3. The floor in each line below keeps a stat from dropping under
    // MIN_STATS_VALUE whatever the settings say.
    const float w = Mathf::Clamp01(weaponWeight);
    m_swingSpeed = std::max(Mathf::Lerp(ai.minSwingSpeed, ai.maxSwingSpeed, w), MIN_STATS_VALUE);
    m_movementSpeed = std::max(Mathf::Lerp(ai.minMovementSpeed, ai.maxMovementSpeed, w), MIN_STATS_VALUE);
    m_swingAngle = std::max(Mathf::Lerp(ai.minSwingAngle, ai.maxSwingAngle, w), MIN_STATS_VALUE);
    if (NavAgent* agent = Agent()) agent->SetSpeed(m_movementSpeed);
    // Rebuilt here because it is constructed from the swing speed just computed; until a weapon is
    // equipped there may be none, hence the null checks elsewhere.
    m_stalemateController = std::make_unique<StalemateController>(*this, m_swingSpeed, m_knockbackForce);
}

void FriendlySoldier::HandleBattleStartEvent() {
    // Both values are read before the base handler runs, so a wound survives whatever it does to
    // them. A soldier at 60 of 100 stays at 60; one whose values are equal gets the new total.
    const float total = m_totalHealth;
    const float current = m_currentHealth;
    SoldierBase::HandleBattleStartEvent();
    if (m_stalemateController) m_stalemateController->ResetValues();
    // A soldier wounded in an earlier stage stays wounded; a fresh or unhurt one is at full health.
    m_currentHealth = current < total ? current : m_totalHealth;
}

void FriendlySoldier::CalculateHealth() {
    SoldierBase::CalculateHealth();
    // Only the total is raised here; HandleBattleStartEvent settles the current health afterwards.
    m_totalHealth += StoredBonus(BucketGameplay::GLOBAL_HEALTH_MULTIPLIER, m_teamID);
}

float FriendlySoldier::GetDamageValue() const {
    return SoldierBase::GetDamageValue() + StoredBonus(BucketGameplay::GLOBAL_DAMAGE_MULTIPLIER, m_teamID);
}

void FriendlySoldier::DoDamage(float damageTaken, Callback soldierKilledCallback) {
    SoldierBase::DoDamage(damageTaken, std::move(soldierKilledCallback));
    ResetStalemateCount();
}

void FriendlySoldier::TryDoDamage(SoldierBase* soldierToAtack) {
    SoldierBase::TryDoDamage(soldierToAtack);
    ResetStalemateCount();
}

void FriendlySoldier::TryToKnockBack(SoldierBase* soldierToAtack) {
    // The timer lets one clash through per MIN_STALEMATE_TIME, so weapons in constant contact do
    // not flood the count, sound and sparks. The base knockback below runs either way.
    if (!m_pushedBack && m_staleMateTimer >= MIN_STALEMATE_TIME) {
        if (m_stalemateController) m_stalemateController->RegisterWeaponClash();
        QVCore::Qorvin::TriggerHaptics(HapticType::LIGHT);
        const Vec3 here = GetTransform().Position();
        QVCore::Qorvin::PlaySound(QVAudio::AudioSoundList::WEAPON_CLASH, StereoPan::At(here));
        if (soldierToAtack) BlowEffects::Clash(here, soldierToAtack->GetTransform().Position());
        m_staleMateTimer = 0.0f;
    }
    SoldierBase::TryToKnockBack(soldierToAtack);
}

void FriendlySoldier::Update() {
    SoldierBase::Update();
    // Time counts towards the next clash only while the soldier may update.
    if (m_canUpdate) m_staleMateTimer += Time::DeltaTime();
}

void FriendlySoldier::ResetStalemateCount() {
    if (m_stalemateController) m_stalemateController->ResetNumHitsWithoutDamage();
}
