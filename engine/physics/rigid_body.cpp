/*
 * Holds a body's settings and passes changes to the physics world through m_link, which the world
 * sets while the body is registered. Setters store first and notify second, because
 * SettingsChanged carries no values and the backend has to read them from the body. Enabling
 * registers with the current world and disabling unregisters. Without a link, velocities are just
 * stored and forces are dropped.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics_world.h"

void RigidBody::SetMass(float mass) {
    // Zero, negative and NaN masses all fail the comparison and become 1e-4, so the stored mass is
    // always positive.
    m_mass = mass > 0.0f ? mass : 1e-4f;
    if (m_link) m_link->SettingsChanged();
}

void RigidBody::SetKinematic(bool kinematic) {
    if (m_kinematic == kinematic) return;
    m_kinematic = kinematic;
    if (m_link) m_link->SettingsChanged();
}

void RigidBody::SetUseGravity(bool useGravity) {
    if (m_useGravity == useGravity) return;
    m_useGravity = useGravity;
    if (m_link) m_link->SettingsChanged();
}

void RigidBody::SetDrag(float drag) {
    m_drag = drag < 0.0f ? 0.0f : drag;
    if (m_link) m_link->SettingsChanged();
}

void RigidBody::SetAngularDrag(float angularDrag) {
    m_angularDrag = angularDrag < 0.0f ? 0.0f : angularDrag;
    if (m_link) m_link->SettingsChanged();
}

// The link's value wins while there is one, since the simulation changes it; m_velocity is the
// last value passed to SetVelocity.
Vec3 RigidBody::Velocity() const { return m_link ? m_link->Velocity() : m_velocity; }

void RigidBody::SetVelocity(const Vec3& velocity) {
    m_velocity = velocity;
    if (m_link) m_link->SetVelocity(velocity);
}

Vec3 RigidBody::AngularVelocity() const { return m_link ? m_link->AngularVelocity() : m_angularVelocity; }

void RigidBody::SetAngularVelocity(const Vec3& angularVelocity) {
    m_angularVelocity = angularVelocity;
    if (m_link) m_link->SetAngularVelocity(angularVelocity);
}

Vec3 RigidBody::CenterOfMass() const {
    if (m_link) return m_link->CenterOfMass();
    // Without a link nothing works the centre out from the colliders, so an unset override reads
    // as the object's origin.
    return m_centerOfMass.value_or(Vec3(0.0f));
}

void RigidBody::SetCenterOfMass(const Vec3& localCenter) {
    m_centerOfMass = localCenter;
    if (m_link) m_link->SettingsChanged();
}

void RigidBody::ResetCenterOfMass() {
    m_centerOfMass.reset();
    if (m_link) m_link->SettingsChanged();
}

Vec3 RigidBody::WorldCenterOfMass() const {
    const Transform& t = GetTransform();
    // Scale plays no part: a local centre of (0, 1, 0) on a body at (5, 0, 0) turned 90 degrees
    // about z lies at (4, 0, 0).
    return t.Position() + t.Rotation() * CenterOfMass();
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (m_link) m_link->AddForce(force, mode);
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode) {
    if (m_link) m_link->AddForceAtPosition(force, worldPosition, mode);
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (m_link) m_link->AddTorque(torque, mode);
}

void RigidBody::MovePosition(const Vec3& position) {
    if (m_link) {
        m_link->MovePosition(position);
    } else {
        // With no link there is no step to carry the move, so the transform jumps at once.
        GetTransform().SetPosition(position);
    }
}

void RigidBody::MoveRotation(const Quat& rotation) {
    if (m_link) {
        m_link->MoveRotation(rotation);
    } else {
        GetTransform().SetRotation(rotation);
    }
}

bool RigidBody::IsSleeping() const { return m_link && m_link->IsSleeping(); }

void RigidBody::WakeUp() {
    if (m_link) m_link->WakeUp();
}

void RigidBody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
}

void RigidBody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Unregister(*this);
}
