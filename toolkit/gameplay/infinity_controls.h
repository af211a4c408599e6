// InfinityControls: drag-to-steer. While the finger is down, the body on this object is pushed
// each physics step along the drag from where the finger first touched (up the screen steers
// toward +z, right toward +x), optionally turning the object to face its way. The drag is measured
// in viewport units, the full screen being the main camera's view.
#pragma once
#include "engine/base/math.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QVGameplay {

class InfinityControls final : public Component {
public:
    enum class Direction { NON_INVERT = 1, INVERT = -1 };

    Vec3 GetMoveDirecrtion() const { return m_directionVec; }
    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    void SetRotationLerp(float fraction) { m_rotationLerp = fraction; }
    void SetDirection(Direction direction) { m_direction = direction; }
    void SetLookAt(bool setLookAt) { m_setLookAt = setLookAt; }

    void MoveInDirection(const Vec3& dir);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    float m_speed = 10.0f;
    float m_rotationLerp = 0.5f;
    Direction m_direction = Direction::NON_INVERT;
    bool m_setLookAt = false;
    Ref<RigidBody> m_body;
    Vec3 m_initialMousePress{0.0f};
    Vec3 m_directionVec{0.0f};
};

}  // namespace QVGameplay
