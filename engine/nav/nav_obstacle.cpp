/*
 * Registers the obstacle with the current world while it is enabled, and keeps sizes set here at
 * 0.01 or more.
 */
#include "engine/nav/nav_obstacle.h"

#include <algorithm>

#include "engine/nav/nav_world.h"

void NavObstacle::SetRadius(float radius) {
    m_radius = std::max(radius, 0.01f);
    m_changed = true;
}

void NavObstacle::SetHeight(float height) {
    m_height = std::max(height, 0.01f);
    m_changed = true;
}

void NavObstacle::OnEnable() {
    // With no world current, nothing tries again before the next enable.
    if (NavWorld* world = NavWorld::Current()) world->Register(*this);
}

void NavObstacle::OnDisable() {
    if (NavWorld* world = NavWorld::Current()) world->Unregister(*this);
}
