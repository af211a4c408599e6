/*
 * Joints store their settings and report each accepted change through m_link, if there is one.
 * Enabling and disabling register and unregister them with the current world.
 */
#include "engine/physics/joint.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

void Joint::SetConnectedBody(RigidBody* body) {
    m_connectedBody = body;
    Changed();
}

void Joint::SetAnchor(const Vec3& anchor) {
    m_anchor = anchor;
    Changed();
}

void Joint::SetAxis(const Vec3& axis) {
    // Compares the squared length: a near-zero axis has no direction to normalise, so the old one
    // stays.
    if (glm::dot(axis, axis) < Mathf::EPSILON) return;
    m_axis = glm::normalize(axis);
    Changed();
}

void Joint::Changed() {
    if (m_link) m_link->SettingsChanged();
}

void Joint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Unregister(*this);
}

// Either order works: SetLimits(30, -10) stores -10 and 30.
void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    m_useLimits = true;
    m_minAngle = std::min(minDegrees, maxDegrees);
    m_maxAngle = std::max(minDegrees, maxDegrees);
    Changed();
}

void HingeJoint::ClearLimits() {
    // The angles stay stored; just the flag drops.
    m_useLimits = false;
    Changed();
}

void ConeTwistJoint::SetLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
    m_swing1 = swing1Degrees;
    m_swing2 = swing2Degrees;
    m_twist = twistDegrees;
    Changed();
}
