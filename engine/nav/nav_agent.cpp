/*
 * Holds an agent's destination and settings and raises flags when they change, which the
 * navigation world picks up and clears on its next step. Enabling registers the agent with the
 * current world and disabling takes it out, so setters work without a world.
 */
#include "engine/nav/nav_agent.h"

#include <algorithm>

#include "engine/nav/nav_world.h"
#include "engine/scene/game_object.h"

void NavAgent::SetDestination(const Vec3& destination) {
    m_destination = destination;
    m_hasDestination = true;
    m_destinationChanged = true;
}

void NavAgent::ResetPath() {
    m_hasDestination = false;
    m_destinationChanged = true;
}

void NavAgent::Changed() { m_settingsChanged = true; }

void NavAgent::SetSpeed(float speed) {
    m_speed = std::max(speed, 0.0f);
    Changed();
}

void NavAgent::SetAcceleration(float acceleration) {
    m_acceleration = std::max(acceleration, 0.0f);
    Changed();
}

// Raises no flag: the world reads this and the stopping distance directly when it writes agents
// back.
void NavAgent::SetAngularSpeed(float degreesPerSecond) { m_angularSpeed = std::max(degreesPerSecond, 0.0f); }

void NavAgent::SetStoppingDistance(float distance) { m_stoppingDistance = std::max(distance, 0.0f); }

void NavAgent::SetRadius(float radius) {
    m_radius = std::max(radius, 0.01f);
    Changed();
}

void NavAgent::SetHeight(float height) {
    m_height = std::max(height, 0.01f);
    Changed();
}

float NavAgent::RemainingDistance() const {
    if (!m_hasDestination) return 0.0f;
    return glm::length(m_destination - GetTransform().Position());
}

void NavAgent::OnEnable() {
    if (NavWorld* world = NavWorld::Current()) world->Register(*this);
}

void NavAgent::OnDisable() {
    // The world no longer updates these once the agent is unregistered.
    m_velocity = Vec3(0.0f);
    m_onMesh = false;
    if (NavWorld* world = NavWorld::Current()) world->Unregister(*this);
}
