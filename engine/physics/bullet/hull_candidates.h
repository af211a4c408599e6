// The points a convex hull can be made of, out of a large cloud: a drawn weapon's mesh has four
// vertices per stroke point, almost all of them inside (or flat on a face of) the hull, and
// Bullet's exact hull builder spends most of its time proving that. A small polytope spanned by
// the cloud's extreme points in 26 directions is found first; every point inside it (or within
// rounding of its surface) cannot add to the hull and is left out.
#pragma once
#include <vector>

#include "engine/base/math.h"

// The points of `points` that may be corners of their convex hull, in their order; all of them
// when the cloud is small or flat. The hull of the result is the hull of the input.
std::vector<Vec3> HullCandidates(const std::vector<Vec3>& points);
