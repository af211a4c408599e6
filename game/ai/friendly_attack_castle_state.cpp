/*
 * Aims once on entry by casting rays at the castle's bricks, then approaches the hit point in the
 * physics step until it is near enough. Arrival makes the body kinematic and ends the approach;
 * entering the state again undoes both.
 */
#include "game/ai/friendly_attack_castle_state.h"

#include "engine/base/game_clock.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/army/battlefield.h"
#include "game/army/soldier_base.h"
#include "game/flow/tags_and_layers.h"

void FriendlyAttackCastleState::OnEnter() {
    const Battlefield* field = Battlefield::Current();
    m_rigidBody = GetComponent<RigidBody>();
    m_desiredSpeed = Soldier()->GetMovementSpeed() * 0.5f;
    Soldier()->SetBodyKinematic(false);
    // The second ray is cast only when the first one misses. The length check keeps a soldier
    // standing at the castle's position from normalizing a zero vector.
    if (!GetNewTarget(GetTransform().Forward()) && field) {
        const Vec3 towards = field->CastlePosition() - GetTransform().Position();
        if (glm::length(towards) > 1e-5f) GetNewTarget(glm::normalize(towards));
    }
    m_stateActive = true;
}

bool FriendlyAttackCastleState::GetNewTarget(const Vec3& direction) {
    RaycastHit hit;
    const Vec3 from = GetTransform().Position() + Vec3(0.0f, RAY_HEIGHT, 0.0f);
    const uint32_t bricks = Layers::GetMask({TagsAndLayers::Layers::CASTLE_BRICKS_LAYER});
    if (!Physics::Raycast(from, direction, hit, Physics::INFINITE_DISTANCE, bricks)) return false;
    // The hit is brought to the soldier's own height, so the raised ray does not add to the
    // distance measured later.
    m_currentTargetPos = {hit.point.x, GetTransform().Position().y, hit.point.z};
    return true;
}

void FriendlyAttackCastleState::FixedUpdate() {
    if (!m_stateActive) return;
    const Vec3 position = GetTransform().Position();
    const float d = glm::distance(position, m_currentTargetPos);
    if (d > STOP_DISTANCE) {
        const float step = Time::FixedDeltaTime();
        m_currentSpeed = std::min(m_currentSpeed + step * ACCELERATION_RATE, m_desiredSpeed);
        // The step is a share of the gap: speed 1 at a step of 0.02 over 5 units moves 0.1.
        const Vec3 p = glm::mix(position, m_currentTargetPos, Mathf::Clamp01(m_currentSpeed * step));
        if (RigidBody* body = m_rigidBody.Get()) body->MovePosition({p.x, 0.0f, p.z});
    } else if (d < STOP_DISTANCE) {
        Soldier()->SetBodyKinematic(true);
        m_stateActive = false;
    }
}
