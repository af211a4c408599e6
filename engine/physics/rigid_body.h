// RigidBody: makes its object (and the colliders on it and below it) a simulated body. A dynamic
// body is moved by the physics step and its pose written back to the transform; setting its
// transform from gameplay teleports it. A kinematic body follows its transform and pushes what it
// meets; MovePosition/MoveRotation move either kind through the step, so that the move pushes
// what is in the way instead of passing through it.
//
// Settings made before the physics world knows the body are kept and applied when it does.
#pragma once
#include <optional>

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

class BodyLink;
class PhysicsWorld;

class RigidBody final : public Component {
public:
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return m_kinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;                 // radians per second, world axes
    void SetAngularVelocity(const Vec3& angularVelocity);

    // In the body's own object space. Until it is set, it is worked out from the colliders.
    Vec3 CenterOfMass() const;
    void SetCenterOfMass(const Vec3& localCenter);
    void ResetCenterOfMass();
    const std::optional<Vec3>& CenterOfMassOverride() const { return m_centerOfMass; }
    Vec3 WorldCenterOfMass() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float m_mass = 1.0f;
    bool m_kinematic = false;
    bool m_useGravity = true;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    Vec3 m_velocity{0.0f};          // kept while no world holds the body
    Vec3 m_angularVelocity{0.0f};
    std::optional<Vec3> m_centerOfMass;
    BodyLink* m_link = nullptr;     // set by the world while registered
};
