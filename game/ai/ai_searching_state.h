// AISearchingState: chooses the opponent to fight. The closest opponent that nobody fights or
// hunts yet is preferred; failing that, the closest one at all. Soldiers still waiting for their
// weapon are never chosen. After a short thinking pause the soldier moves on to its target, or,
// with none found, searches again every frame.
#pragma once
#include <vector>

#include "game/ai/ai_base_state.h"

class AISearchingState : public AiBaseState {
public:
    void OnEnter() override;
    void OnUpdate() override;

    SoldierBase* GetClosestSoldier(const std::vector<SoldierBase*>& soldiers, bool includeEngaged) const;
    virtual bool CanUseTarget(const SoldierBase& soldier, bool includeEngaged) const;

private:
    void Search();
};
