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
    SoldierBase* target = GetClosestSoldier(opponents, false);
    if (!target) target = GetClosestSoldier(opponents, true);
    soldier->SetTarget(target);
}

SoldierBase* AISearchingState::GetClosestSoldier(const std::vector<SoldierBase*>& soldiers, bool includeEngaged) const {
    const Vec3 from = GetTransform().Position();
    SoldierBase* closest = nullptr;
    float best = 0.0f;
    for (SoldierBase* candidate : soldiers) {
        if (!candidate || !CanUseTarget(*candidate, includeEngaged)) continue;
        const float distance = glm::distance(from, candidate->GetTransform().Position());
        if (!closest || distance < best) {   // on equal distance the earlier one stays
            closest = candidate;
            best = distance;
        }
    }
    return closest;
}

bool AISearchingState::CanUseTarget(const SoldierBase& soldier, bool includeEngaged) const {
    if (soldier.IsInState(AIState::WAITING_FOR_WEAPON)) return false;
    return includeEngaged || (!soldier.IsEngagingTarget() && !soldier.GetHunter());
}
