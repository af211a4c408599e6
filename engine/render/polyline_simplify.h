// Polyline simplification (Ramer-Douglas-Peucker): the pencil thins a finished stroke with it
// before the stroke becomes a mesh. A jagged stroke whose every corner survives is the classic
// worst case, one point split off per step and nearly every point measured at each, so that scan
// is kept lean: one array per axis and a loop without branches that the compiler vectorises.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/base/math.h"

// The distance from p to the segment a-b (to a itself when a and b coincide).
float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b);

// The indices of the points that survive simplification, in order (first and last included).
// A point goes when it lies within tolerance of the chord it was tested against; among equally
// far points the first is the one split at.
std::vector<size_t> SimplifyPolyline(const std::vector<Vec3>& points, float tolerance);
