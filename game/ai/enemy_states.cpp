/*
 * Narrows the shared states by overriding their checks, so the base classes keep the control flow
 * and only the answers change.
 */
#include "game/ai/enemy_states.h"

#include "game/army/battlefield.h"
#include "game/army/soldier_base.h"

bool IsPastSafeLine(const Transform& transform) {
    const Battlefield* field = Battlefield::Current();
    return field && field->IsPastSafeZone(transform);
}

// The line is looked up once for the whole look over the friendlies, not once for each of them.
AISearchingState::TargetRule EnemySearchingState::Rule() const {
    const Battlefield* field = Battlefield::Current();
    return {true, field ? field->SafeLineZ() : std::nullopt};
}

// The base update searches again on false, so a target that steps back over the line ends the
// walk.
bool EnemyMoveState::CanMoveToTarget() const {
    const SoldierBase* target = Soldier()->TargetToAttack();
    return target && IsPastSafeLine(target->GetTransform());
}

bool EnemyMoveState::IsCloseEnoughToAttack() const {
    const SoldierBase* target = Soldier()->TargetToAttack();
    return AIMoveState::IsCloseEnoughToAttack() && target && IsPastSafeLine(target->GetTransform());
}

bool EnemyAttackState::CanChargeEnemy() const {
    const SoldierBase* target = Soldier()->TargetToAttack();
    // A refusal stops only the step forward; the base update still turns the soldier towards its
    // target.
    return target && IsPastSafeLine(target->GetTransform()) && AIAttackState::CanChargeEnemy() && !Soldier()->IsPushed();
}
