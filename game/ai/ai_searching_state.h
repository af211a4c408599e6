// AISearchingState: chooses the opponent to fight. The closest opponent that nobody fights or
// hunts yet is preferred; failing that, the closest one at all. Soldiers still waiting for their
// weapon are never chosen. After a short thinking pause the soldier moves on to its target, or,
// with none found, searches again every frame.
#pragma once
#include <optional>
#include <vector>

#include "game/ai/ai_base_state.h"

class AISearchingState : public AiBaseState {
public:
    void OnEnter() override;
    void OnUpdate() override;

    // The closest opponent that nobody fights or hunts yet, and the closest of all, found in one
    // look over the list; on equal distance the earlier one stays.
    struct Closest {
        SoldierBase* free = nullptr;
        SoldierBase* any = nullptr;
    };
    Closest FindClosest(const std::vector<SoldierBase*>& soldiers) const;

protected:
    // What a soldier must be to be chosen at all, fought or hunted by others or not; settled once
    // for a whole look over the opponents.
    struct TargetRule {
        bool mustBePastSafeLine = false;   // the enemies' rule: strictly past the active stage's line
        std::optional<float> safeLineZ;    // that line; with none, nobody is past it
        bool Allows(const SoldierBase& soldier) const;
    };
    virtual TargetRule Rule() const { return {}; }

private:
    void Search();
};
