/*
 * Walks the soldier by renewing its navigation destination on each update and asks the machine for
 * the next state when the walk should end. Updates do nothing until the soldier's navigation
 * reports ready through a callback. The two protected checks are virtual, so a derived state can
 * narrow what counts as reachable or close.
 */
#include "game/ai/ai_move_state.h"

#include <algorithm>

#include "game/army/battlefield.h"
#include "game/army/soldier_base.h"

using States::AIState;

void AIMoveState::OnEnter() {
    Soldier()->ToggleNavComponents(true, [this] { m_canUpdate = true; });
}

void AIMoveState::OnUpdate() {
    if (!m_canUpdate) return;
    SoldierBase* soldier = Soldier();
    if (Machine()->GetStateTime() > MIN_LOOK_TIME && BetterTargetAvailable()) Request(AIState::SEARCHING);
    // The target is dereferenced on the strength of CanMoveToTarget alone, so an override must
    // return false when there is no target.
    if (CanMoveToTarget()) soldier->SetMovementDestination(soldier->TargetToAttack()->GetTransform().Position());
    SoldierBase* target = soldier->TargetToAttack();
    // When neither branch is taken, a search requested above for a better target stays pending and
    // is carried out.
    if (!CanMoveToTarget() || (target && target->IsInState(AIState::DEAD))) {
        Request(AIState::SEARCHING);
    } else if (IsCloseEnoughToAttack()) {
        Request(AIState::ATTACK);
        soldier->ToggleNavComponents(false, [this] { m_canUpdate = false; });
    }
}

bool AIMoveState::CanMoveToTarget() const { return Soldier()->TargetToAttack() != nullptr; }

bool AIMoveState::IsCloseEnoughToAttack() const {
    const SoldierBase* target = Soldier()->TargetToAttack();
    // The comparison is strict: at exactly 3 units the soldier keeps walking.
    return target && glm::distance(GetTransform().Position(), target->GetTransform().Position()) < MIN_DISTANCE_BEFORE_ATTACK;
}

// Some opponent other than the target that nobody hunts yet.
bool AIMoveState::BetterTargetAvailable() const {
    const Battlefield* field = Battlefield::Current();
    if (!field) return false;
    const SoldierBase* target = Soldier()->TargetToAttack();
    const std::vector<SoldierBase*> opponents = field->OpposingUnits(Soldier()->TeamID());
    return std::any_of(opponents.begin(), opponents.end(),
                       [&](const SoldierBase* s) { return s && s != target && !s->GetHunter(); });
}
