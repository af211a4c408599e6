/*
 * Compares a point with the box's low and high corners on all three axes.
 */
#include "engine/base/bounds.h"

bool Bounds::Contains(const Vec3& point) const {
    const Vec3 low = Min();
    const Vec3 high = Max();
    return point.x >= low.x && point.y >= low.y && point.z >= low.z && point.x <= high.x && point.y <= high.y &&
           point.z <= high.z;
}
