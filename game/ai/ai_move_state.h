// AIMoveState: walks the soldier to its target over the navigation mesh. It gives up and searches
// again when the target is gone or dead, or, after a first look of MIN_LOOK_TIME, when some other
// opponent is free for the taking; close enough, it stops walking and attacks. Several requests in
// one update: the last one wins, so being close enough beats a better target elsewhere.
#pragma once
#include "game/ai/ai_base_state.h"

class AIMoveState : public AiBaseState {
public:
    static constexpr float MIN_DISTANCE_BEFORE_ATTACK = 3.0f;
    static constexpr float MIN_LOOK_TIME = 1.0f;

    void OnEnter() override;
    void OnUpdate() override;

    bool IsSteering() const { return m_canUpdate; }

protected:
    virtual bool CanMoveToTarget() const;
    virtual bool IsCloseEnoughToAttack() const;

private:
    bool BetterTargetAvailable() const;

    bool m_canUpdate = false;
};
