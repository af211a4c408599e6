#include "game/ai/enemy_states.h"

#include "game/army/battlefield.h"
#include "game/army/soldier_base.h"

bool IsPastSafeLine(const Transform& transform) {
    const Battlefield* field = Battlefield::Current();
    return field && field->IsPastSafeZone(transform);
}

bool EnemySearchingState::CanUseTarget(const SoldierBase& soldier) const {
    return AISearchingState::CanUseTarget(soldier) && IsPastSafeLine(soldier.GetTransform());
}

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
    return target && IsPastSafeLine(target->GetTransform()) && AIAttackState::CanChargeEnemy() && !Soldier()->IsPushed();
}
