/*
 * Colliders hold their own settings and tell the physics world of changes through m_link, which
 * the world sets while they are registered. Enabling registers a collider and disabling
 * unregisters it, so a setting changed in between reaches the world at once and one changed
 * outside is just stored.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

void Collider::SetTrigger(bool trigger) {
    if (m_trigger == trigger) return;
    m_trigger = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(const std::optional<PhysicsMaterial>& material) {
    m_material = material;
    if (m_link) m_link->MaterialChanged();
}

void Collider::SetCenter(const Vec3& center) {
    m_center = center;
    ShapeChanged();
}

// With no link the new value simply waits in its field.
void Collider::ShapeChanged() {
    if (m_link) m_link->ShapeChanged();
}

// A registered collider gives the world's answer. Otherwise the search climbs from its own object
// and skips disabled bodies: with a disabled body on the hand and an enabled one on the arm, it
// returns the arm's.
RigidBody* Collider::AttachedRigidbody() const {
    if (m_link) return m_link->AttachedBody();
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        for (RigidBody* body : t->GetGameObject().GetComponents<RigidBody>()) {
            if (body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

Bounds Collider::WorldBounds() const {
    if (m_link) return m_link->WorldBounds();
    return Bounds{GetTransform().TransformPoint(m_center), Vec3(0.0f)};
}

Vec3 Collider::WorldPosition() const { return GetTransform().Position(); }
Vec3 Collider::Forward() const { return GetTransform().Forward(); }
Vec3 Collider::Up() const { return GetTransform().Up(); }
Vec3 Collider::Right() const { return GetTransform().Right(); }

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Unregister(*this);
}

// m_link is still null here, so SetCenter notifies nobody.
BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : Collider(Shape::Box), m_size(size) {
    SetCenter(center);
}

void BoxCollider::SetSize(const Vec3& size) {
    m_size = size;
    ShapeChanged();
}

SphereCollider::SphereCollider(float radius, const Vec3& center) : Collider(Shape::Sphere), m_radius(radius) {
    SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

MeshCollider::MeshCollider(std::vector<Vec3> vertices) : Collider(Shape::Mesh), m_vertices(std::move(vertices)) {}

void MeshCollider::SetVertices(std::vector<Vec3> vertices) {
    m_vertices = std::move(vertices);
    ShapeChanged();
}
