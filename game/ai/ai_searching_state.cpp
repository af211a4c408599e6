/*
 * Picks a target on entry, waits out the thinking time, then either moves on or searches again.
 * The choice is stored on the soldier, where the other states read it. Rule is virtual, so a
 * derived state can narrow the candidates without touching the search.
 */
#include "game/ai/ai_searching_state.h"

#include "game/army/battlefield.h"
#include "game/army/soldier_base.h"

using States::AIState;

void AISearchingState::OnEnter() {
    Soldier()->SetBodyKinematic(false);
    Search();
}

void AISearchingState::OnUpdate() {
    if (Machine()->GetStateTime() <= THINKING_TIME) return;
    if (!Soldier()->TargetToAttack()) {
        Search();
    } else {
        Request(AIState::MOVE);
    }
}

void AISearchingState::Search() {
    SoldierBase* soldier = Soldier();
    const Battlefield* field = Battlefield::Current();
    const std::vector<SoldierBase*> opponents = field ? field->OpposingUnits(soldier->TeamID()) : std::vector<SoldierBase*>{};
    const Closest closest = FindClosest(opponents);
    // This also runs when nothing was found, setting a null target, which OnUpdate takes as the
    // sign to search again.
    soldier->SetTarget(closest.free ? closest.free : closest.any);
}

AISearchingState::Closest AISearchingState::FindClosest(const std::vector<SoldierBase*>& soldiers) const {
    const TargetRule rule = Rule();
    const Vec3 from = GetTransform().Position();
    Closest closest;
    float bestFree = 0.0f;
    float bestAny = 0.0f;
    for (SoldierBase* candidate : soldiers) {
        if (!candidate || !rule.Allows(*candidate)) continue;
        const float distance = glm::distance(from, candidate->GetTransform().Position());
        // The pointer is tested first because bestAny means nothing until a candidate has been
        // stored.
        if (!closest.any || distance < bestAny) {
            closest.any = candidate;
            bestAny = distance;
        }
        // The two results are tracked apart: with a hunted opponent at distance 2 and a free one
        // at 5, any is the first, free is the second, and Search takes the one at 5.
        const bool free = !candidate->IsEngagingTarget() && !candidate->GetHunter();
        if (free && (!closest.free || distance < bestFree)) {
            closest.free = candidate;
            bestFree = distance;
        }
    }
    return closest;
}

bool AISearchingState::TargetRule::Allows(const SoldierBase& soldier) const {
    if (soldier.IsInState(AIState::WAITING_FOR_WEAPON)) return false;
    return !mustBePastSafeLine || (safeLineZ && soldier.GetTransform().Position().z > *safeLineZ);
}
