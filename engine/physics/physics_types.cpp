/*
 * Resolves what a ray or a contact struck to its body, object and transform, by asking the stored
 * collider or body.
 */
#include "engine/physics/physics_types.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

RigidBody* RaycastHit::Rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
// Needs a hit that has a collider; only Rigidbody() accepts an empty one.
GameObject& RaycastHit::GetGameObject() const { return collider->GetGameObject(); }
Transform& RaycastHit::GetTransform() const { return collider->GetTransform(); }

GameObject& Collision::GetGameObject() const {
    return rigidbody ? rigidbody->GetGameObject() : collider->GetGameObject();
}
Transform& Collision::GetTransform() const { return GetGameObject().GetTransform(); }
