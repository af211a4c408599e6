// The enemy's searching, moving and attacking states: the friendly ones with the safe-line rule.
// An enemy deals only with friendlies that have crossed the active stage's safe line; until one
// has, it stands searching. One that is already fighting does not stop because its opponent
// stepped back over the line, but it charges only an opponent past it, and never while pushed.
#pragma once
#include "game/ai/ai_attack_state.h"
#include "game/ai/ai_move_state.h"
#include "game/ai/ai_searching_state.h"

class Transform;

bool IsPastSafeLine(const Transform& transform);

class EnemySearchingState final : public AISearchingState {
protected:
    TargetRule Rule() const override;
};

class EnemyMoveState final : public AIMoveState {
protected:
    bool CanMoveToTarget() const override;
    bool IsCloseEnoughToAttack() const override;
};

class EnemyAttackState final : public AIAttackState {
protected:
    bool CanChargeEnemy() const override;
};
