// AIAttackState: the fight at close range. The soldier charges its target, speeding up towards
// half its movement speed, and keeps turning to face it; a push-back drops the charge to a crawl
// from which it speeds up again. The soldier's own swing does the damage (SoldierBase). It leaves
// only when the target is gone or dead.
#pragma once
#include "game/ai/ai_base_state.h"

class AIAttackState : public AiBaseState {
public:
    static constexpr float TURN_SPEED_MULTI = 4.0f;
    static constexpr float ACCELERATION_RATE = 0.75f;   // speed units per second
    static constexpr float PUSHED_SPEED = 0.75f;

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    float CurrentSpeed() const { return m_currentSpeed; }

protected:
    virtual bool CanChargeEnemy() const;

private:
    void Charge();
    void TurnTowardsTarget();

    bool m_stateActive = false;
    float m_desiredSpeed = 0.0f;
    float m_currentSpeed = 0.0f;
};
