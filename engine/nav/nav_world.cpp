/*
 * Worlds stack: each restores the one before it, so destroy the newest first.
 */
#include "engine/nav/nav_world.h"

namespace {
NavWorld* s_current = nullptr;
}  // namespace

NavWorld::NavWorld() : m_previous(s_current) { s_current = this; }
NavWorld::~NavWorld() { s_current = m_previous; }

NavWorld* NavWorld::Current() { return s_current; }
