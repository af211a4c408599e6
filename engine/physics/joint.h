// Joints: tie the rigid body on this object to another one (or to the world when none is given),
// for ragdolls. The anchor and axis are in this object's space; the joint takes the two bodies'
// poses at the moment it is made as its rest pose. Linked bodies do not collide with each other.
#pragma once
#include "engine/base/math.h"
#include "engine/scene/component.h"

class JointLink;
class PhysicsWorld;
class RigidBody;

class Joint : public Component {
public:
    enum class Kind { Hinge, ConeTwist };

    Kind GetKind() const { return m_kind; }
    RigidBody* ConnectedBody() const { return m_connectedBody.Get(); }
    void SetConnectedBody(RigidBody* body);
    const Vec3& Anchor() const { return m_anchor; }
    void SetAnchor(const Vec3& anchor);
    const Vec3& Axis() const { return m_axis; }
    void SetAxis(const Vec3& axis);

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Joint(Kind kind) : m_kind(kind) {}
    void Changed();   // the backend remakes the joint from the new settings

private:
    friend class PhysicsWorld;

    Kind m_kind;
    Ref<RigidBody> m_connectedBody;
    Vec3 m_anchor{0.0f};
    Vec3 m_axis{1.0f, 0.0f, 0.0f};
    JointLink* m_link = nullptr;
};

// Turns about the axis only, between two angles (degrees) when limited.
class HingeJoint final : public Joint {
public:
    HingeJoint() : Joint(Kind::Hinge) {}

    bool UseLimits() const { return m_useLimits; }
    float MinAngle() const { return m_minAngle; }
    float MaxAngle() const { return m_maxAngle; }
    void SetLimits(float minDegrees, float maxDegrees);
    void ClearLimits();

private:
    bool m_useLimits = false;
    float m_minAngle = 0.0f;
    float m_maxAngle = 0.0f;
};

// A ball joint whose axis may swing within a cone (two half-angles, degrees) and twist about
// itself up to a limit: a shoulder, a hip, a neck.
class ConeTwistJoint final : public Joint {
public:
    ConeTwistJoint() : Joint(Kind::ConeTwist) {}

    float SwingSpan1() const { return m_swing1; }
    float SwingSpan2() const { return m_swing2; }
    float TwistSpan() const { return m_twist; }
    void SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees);

private:
    float m_swing1 = 45.0f;
    float m_swing2 = 45.0f;
    float m_twist = 45.0f;
};
