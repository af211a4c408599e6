// Bounds: an axis-aligned box, centre and half size. Physics reports world bounds with it and a
// mesh keeps the box around its vertices in it.
#pragma once
#include "engine/base/math.h"

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};   // half the size along each axis

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(const Vec3& point) const;   // the faces count as inside
};
