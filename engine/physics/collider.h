// Colliders: the solid (or, as triggers, merely sensing) shapes of the physics world. A collider
// belongs to the nearest enabled rigid body on its object or above it, and all colliders of one
// body move as one compound; a collider with no body above it is static. Parenting a collider's
// object under another body (a drawn weapon put into a soldier's hand) moves it into that body's
// compound at the next physics sync.
//
// Sizes and the centre are in the collider's own object space and scale with the object.
#pragma once
#include <optional>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

class ColliderLink;
class PhysicsWorld;

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Mesh };

    Shape GetShape() const { return m_shape; }
    bool IsTrigger() const { return m_trigger; }
    void SetTrigger(bool trigger);
    const std::optional<PhysicsMaterial>& Material() const { return m_material; }
    void SetMaterial(const std::optional<PhysicsMaterial>& material);
    const Vec3& Center() const { return m_center; }
    void SetCenter(const Vec3& center);

    // The enabled rigid body this collider moves with, or null when it is static.
    RigidBody* AttachedRigidbody() const;
    // The world-aligned box around the collider where it is now.
    Bounds WorldBounds() const;
    Vec3 WorldPosition() const;   // its object's position
    Vec3 Forward() const;
    Vec3 Up() const;
    Vec3 Right() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(Shape shape) : m_shape(shape) {}
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    Shape m_shape;
    bool m_trigger = false;
    std::optional<PhysicsMaterial> m_material;
    Vec3 m_center{0.0f};
    ColliderLink* m_link = nullptr;   // set by the world while registered
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0.0f));

    const Vec3& Size() const { return m_size; }
    void SetSize(const Vec3& size);

private:
    Vec3 m_size{1.0f};
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    explicit SphereCollider(float radius, const Vec3& center = Vec3(0.0f));

    float Radius() const { return m_radius; }
    void SetRadius(float radius);

private:
    float m_radius = 0.5f;
};

// The convex hull of a mesh's points (always convex: concave meshes are not supported).
class MeshCollider final : public Collider {
public:
    MeshCollider() : Collider(Shape::Mesh) {}
    explicit MeshCollider(std::vector<Vec3> vertices);

    const std::vector<Vec3>& Vertices() const { return m_vertices; }
    void SetVertices(std::vector<Vec3> vertices);

private:
    std::vector<Vec3> m_vertices;
};
