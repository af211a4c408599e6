// Making a Bullet shape from a collider, with the object's scale baked in, and where that shape
// sits in the world. Hull points are centred on their centroid (the hull's margin grows outward
// from them), and the centroid goes into the shape's offset instead.
#pragma once
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/base/math.h"

class Collider;

struct BuiltShape {
    std::unique_ptr<btConvexShape> shape;
    Vec3 offset{0.0f};    // from the collider's object origin, in its rotated frame, scale applied
    Vec3 scale{1.0f};     // the object's scale the shape was built for
};

// Shapes for the simulation keep Bullet's usual margins (stable stacking); exact ones, for the
// penetration test, keep them so thin that box corners are not rounded off.
BuiltShape BuildShape(const Collider& collider, bool exact = false);
// The shape's world pose for a collider object posed at (position, rotation).
btTransform ShapePose(const Vec3& offset, const Vec3& position, const Quat& rotation);
btTransform ShapeWorldPose(const Collider& collider, const Vec3& offset);
