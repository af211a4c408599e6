/*
 * Runs the close fight from the machine's callbacks: entering marks the soldier as engaged and
 * sets its speed, each update charges and turns, and leaving clears the mark. The target is read
 * afresh from the soldier at each step, and CanChargeEnemy is the hook through which a derived
 * state restricts the charge.
 */
#include "game/ai/ai_attack_state.h"

#include "engine/base/game_clock.h"
#include "game/army/soldier_base.h"

using States::AIState;

void AIAttackState::OnEnter() {
    m_stateActive = true;
    Soldier()->SetIsEngagingTarget(true);
    // The charge begins at its top speed, so the acceleration matters only after a push has
    // lowered it.
    m_desiredSpeed = m_currentSpeed = Soldier()->GetMovementSpeed() * 0.5f;
}

void AIAttackState::OnExit() {
    m_stateActive = false;
    Soldier()->SetIsEngagingTarget(false);
}

void AIAttackState::OnUpdate() {
    if (!m_stateActive) return;
    SoldierBase* soldier = Soldier();
    SoldierBase* target = soldier->TargetToAttack();
    // The machine changes state at its next update, so the rest of this call still runs and has to
    // check the target again.
    if (!target || target->IsInState(AIState::DEAD)) Request(AIState::SEARCHING);
    if (CanChargeEnemy()) Charge();
    if (soldier->TargetToAttack()) TurnTowardsTarget();
    if (soldier->IsPushed()) m_currentSpeed = PUSHED_SPEED;
}

bool AIAttackState::CanChargeEnemy() const {
    const SoldierBase* target = Soldier()->TargetToAttack();
    return target && !target->IsInState(AIState::DEAD);
}

void AIAttackState::Charge() {
    const float dt = Time::DeltaTime();
    m_currentSpeed = std::min(m_currentSpeed + dt * ACCELERATION_RATE, m_desiredSpeed);
    const Vec3 from = GetTransform().Position();
    // Speed times dt is a share of the remaining gap, not a distance: speed 2 at dt 0.02 covers 4%
    // of it.
    const Vec3 p = glm::mix(from, Soldier()->TargetToAttack()->GetTransform().Position(), Mathf::Clamp01(m_currentSpeed * dt));
    GetTransform().SetPosition({p.x, 0.0f, p.z});
}

void AIAttackState::TurnTowardsTarget() {
    const Vec3 own = GetTransform().Position();
    const Vec3 other = Soldier()->TargetToAttack()->GetTransform().Position();
    const Vec3 flat(other.x - own.x, 0.0f, other.z - own.z);
    if (glm::length(flat) < 1e-5f) return;
    const float factor = Mathf::Clamp01(Soldier()->GetMovementSpeed() * TURN_SPEED_MULTI * Time::DeltaTime());
    const Vec3 forward = glm::mix(GetTransform().Forward(), glm::normalize(flat), factor);
    // Blending two opposite directions can cancel out to nearly zero, which cannot be normalized;
    // the old rotation then stays for this frame.
    if (glm::length(forward) > 1e-5f) GetTransform().SetRotation(Rotation::LookRotation(glm::normalize(forward)));
}
