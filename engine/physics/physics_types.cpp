#include "engine/physics/physics_types.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

bool Bounds::Contains(const Vec3& point) const {
    const Vec3 low = Min();
    const Vec3 high = Max();
    return point.x >= low.x && point.y >= low.y && point.z >= low.z && point.x <= high.x && point.y <= high.y &&
           point.z <= high.z;
}

RigidBody* RaycastHit::Rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
GameObject& RaycastHit::GetGameObject() const { return collider->GetGameObject(); }
Transform& RaycastHit::GetTransform() const { return collider->GetTransform(); }

GameObject& Collision::GetGameObject() const {
    return rigidbody ? rigidbody->GetGameObject() : collider->GetGameObject();
}
Transform& Collision::GetTransform() const { return GetGameObject().GetTransform(); }
