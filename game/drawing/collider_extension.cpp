#include "game/drawing/collider_extension.h"

#include "engine/base/random.h"
#include "engine/physics/collider.h"

Vec3 ColliderExtension::RandomPointInSphere(const SphereCollider& col) {
    const Transform& transform = col.GetTransform();
    return transform.Position() + Random::InsideUnitSphere() * (col.Radius() * transform.LocalScale().x);
}

Vec3 ColliderExtension::RandomPointInBounds(const Bounds& bounds) {
    const Vec3 min = bounds.Min();
    const Vec3 max = bounds.Max();
    // Drawn one axis after another so the sequence of the shared generator stays x, y, z.
    const float x = Random::Range(min.x, max.x);
    const float y = Random::Range(min.y, max.y);
    const float z = Random::Range(min.z, max.z);
    return Vec3(x, y, z);
}
