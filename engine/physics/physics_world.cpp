/*
 * Tracks the current world as a chain: each constructor puts itself on top and remembers the one
 * before, so nested worlds must be destroyed in reverse order of creation.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"

namespace {
PhysicsWorld* s_current = nullptr;
}  // namespace

PhysicsWorld::PhysicsWorld() : m_previous(s_current) { s_current = this; }
PhysicsWorld::~PhysicsWorld() { s_current = m_previous; }

PhysicsWorld* PhysicsWorld::Current() { return s_current; }

// RigidBody befriends PhysicsWorld and friendship is not inherited, so a derived backend sets the
// link through here.
void PhysicsWorld::SetLink(RigidBody& body, BodyLink* link) { body.m_link = link; }
void PhysicsWorld::SetLink(Collider& collider, ColliderLink* link) { collider.m_link = link; }
void PhysicsWorld::SetLink(Joint& joint, JointLink* link) { joint.m_link = link; }
