// FriendlyAttackCastleState: on the castle stage, the soldier walks up to the castle, to the first
// brick straight ahead of it (or, when nothing is ahead, the first one towards the castle), and
// stands there swinging at it. It moves its body through the physics step, so it pushes against
// the bricks rather than passing into them.
#pragma once
#include "engine/base/math.h"
#include "game/ai/ai_base_state.h"

class RigidBody;

class FriendlyAttackCastleState final : public AiBaseState {
public:
    static constexpr float STOP_DISTANCE = 1.0f;
    static constexpr float ACCELERATION_RATE = 0.75f;
    static constexpr float RAY_HEIGHT = 0.5f;   // rays leave at the soldier's waist, where the bricks are

    void OnEnter() override;
    void OnExit() override { m_stateActive = false; }
    void FixedUpdate() override;

    bool IsApproaching() const { return m_stateActive; }
    const Vec3& CurrentTargetPos() const { return m_currentTargetPos; }

    bool GetNewTarget(const Vec3& direction);

private:
    float m_currentSpeed = 0.0f;   // kept from one visit of the state to the next
    float m_desiredSpeed = 0.0f;
    Ref<RigidBody> m_rigidBody;
    bool m_stateActive = false;
    Vec3 m_currentTargetPos{0.0f};
};
