/*
 * Turns a held drag into a steering direction and applies it to the body. Update reads the pointer
 * and stores m_directionVec; FixedUpdate passes the latest one to MoveInDirection on each physics
 * step.
 */
#include "toolkit/gameplay/infinity_controls.h"

#include "engine/base/display.h"
#include "engine/base/game_clock.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"

namespace QVGameplay {

namespace {

constexpr float MIN_DRAG = 0.00001f;         // a drag this short (viewport units) has no direction
constexpr float ZERO_DIRECTION_SQUARED = 1e-10f;

Vec3 PointerInViewport() {
    const Vec2 pointer = Input::Instance().PointerPosition();
    // Each axis is a fraction of its own screen side, so on a 1000 by 2000 screen 100 pixels count
    // 0.1 across but 0.05 up.
    return Vec3(pointer.x / static_cast<float>(Display::Width()), pointer.y / static_cast<float>(Display::Height()),
                0.0f);
}

}  // namespace

void InfinityControls::Awake() { m_body = GetComponent<RigidBody>(); }

void InfinityControls::Update() {
    const Input& input = Input::Instance();
    if (input.PointerWentDown()) m_initialMousePress = PointerInViewport();
    if (!input.PointerHeld()) {
        // Without this, physics steps after the release would go on pushing along the last drag.
        m_directionVec = Vec3(0.0f);
        return;
    }
    const Vec3 drag = PointerInViewport() - m_initialMousePress;
    const float length = glm::length(drag);
    const Vec3 n = length > MIN_DRAG ? drag / length : Vec3(0.0f);
    // Only the drag's direction counts, not its length: a drag of (0.3, 0.4) becomes (0.6, 0,
    // 0.8).
    m_directionVec = Vec3(n.x, 0.0f, n.y);
}

void InfinityControls::FixedUpdate() { MoveInDirection(m_directionVec); }

void InfinityControls::MoveInDirection(const Vec3& dir) {
    // Leaving here also keeps the current facing, as a zero heading gives LookRotation no
    // direction.
    if (glm::dot(dir, dir) < ZERO_DIRECTION_SQUARED) return;
    const float factor = static_cast<float>(static_cast<int>(m_direction));
    if (m_body) m_body->AddForce(dir * m_speed * factor * Time::FixedDeltaTime(), ForceMode::Force);
    if (!m_setLookAt) return;
    const Vec3 heading = dir * factor;
    Transform& transform = GetTransform();
    const Quat target = Rotation::LookRotation(Vec3(heading.x, 0.0f, heading.z), Vec3(0, 1, 0));
    // The turn covers a fraction of the remaining angle per call: at 0.5, half is left after one
    // step and a quarter after two.
    transform.SetRotation(Rotation::Slerp(transform.Rotation(), target, m_rotationLerp));
}

}  // namespace QVGameplay
