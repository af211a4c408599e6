// ColliderExtension: random spawn points inside a sphere collider or a world-aligned box, drawn
// from the shared generator so that a seeded run places things the same way every time.
#pragma once
#include "engine/base/math.h"
#include "engine/physics/physics_types.h"

class SphereCollider;

class ColliderExtension {
public:
    // Around the collider's object, scaled by its local x scale only; the collider's centre
    // offset is left out, as the spawn areas are authored with the sphere on the object.
    static Vec3 RandomPointInSphere(const SphereCollider& col);
    static Vec3 RandomPointInBounds(const Bounds& bounds);
};
