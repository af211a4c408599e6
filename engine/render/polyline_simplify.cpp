#include "engine/render/polyline_simplify.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

constexpr float DEGENERATE_LENGTH_SQUARED = 1e-12f;

struct Farthest {
    float distance = -1.0f;
    size_t index = 0;
};

// The stroke split into one array per axis, and room for one distance per point.
struct Columns {
    explicit Columns(const std::vector<Vec3>& points)
        : x(points.size()), y(points.size()), z(points.size()), distances(points.size()) {
        for (size_t i = 0; i < points.size(); ++i) {
            x[i] = points[i].x;
            y[i] = points[i].y;
            z[i] = points[i].z;
        }
    }
    std::vector<float> x, y, z, distances;
};

// The point strictly between first and last farthest from their chord, the first of equals. A
// jagged stroke scans nearly every point at every step, so the squared distances come from a loop
// with no branches over the columns, which vectorises (eight floats at a time where the processor
// has AVX2, four otherwise); it does DistanceToSegment's arithmetic in the same order, so the
// distances are the same to the last bit. The root is taken of the largest alone: roots keep the
// order of squares, and the first point whose root equals it is the first of equals, as before.
#if defined(__x86_64__)
#define SF_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SF_VECTOR_CLONES
#endif
SF_VECTOR_CLONES Farthest FindFarthest(Columns& c, size_t first, size_t last) {
    const float ax = c.x[first], ay = c.y[first], az = c.z[first];
    const float abx = c.x[last] - ax, aby = c.y[last] - ay, abz = c.z[last] - az;
    const float lengthSquared = (abx * abx + aby * aby) + abz * abz;
    const bool degenerate = lengthSquared < DEGENERATE_LENGTH_SQUARED;
    const float* __restrict px = c.x.data();
    const float* __restrict py = c.y.data();
    const float* __restrict pz = c.z.data();
    float* __restrict out = c.distances.data();
    int32_t largest = std::bit_cast<int32_t>(-1.0f);
    for (size_t i = first + 1; i < last; ++i) {
        float t = ((px[i] - ax) * abx + (py[i] - ay) * aby) + (pz[i] - az) * abz;
        t = t / lengthSquared;
        t = t < 0.0f ? 0.0f : (1.0f < t ? 1.0f : t);
        if (degenerate) t = 0.0f;   // then the nearest point of the chord is a itself
        const float wx = px[i] - (ax + abx * t);
        const float wy = py[i] - (ay + aby * t);
        const float wz = pz[i] - (az + abz * t);
        out[i] = (wx * wx + wy * wy) + wz * wz;
        const int32_t bits = std::bit_cast<int32_t>(out[i]);
        largest = bits > largest ? bits : largest;
    }
    // Squares are never negative, and the bits of non-negative floats, read as integers, sort as
    // the floats do: so the largest came from an integer maximum above, which vectorises. A
    // distance that is not a number is never the farthest, as in a plain comparison; such a
    // stroke takes the plain way.
    Farthest best{-1.0f, first};
    if (largest > std::bit_cast<int32_t>(INFINITY)) {
        for (size_t i = first + 1; i < last; ++i) {
            const float distance = std::sqrt(out[i]);
            if (distance > best.distance) best = {distance, i};
        }
        return best;
    }
    if (largest < 0) return best;
    const float largestSquare = std::bit_cast<float>(largest);
    best.distance = std::sqrt(largestSquare);
    // Every square whose root equals the largest root lies within a few parts in ten million
    // of the largest square: only those few are worth a root.
    const float near = largestSquare * (1.0f - 0x1p-20f);
    for (size_t i = first + 1; i < last; ++i) {
        if (out[i] >= near && std::sqrt(out[i]) == best.distance) {
            best.index = i;
            break;
        }
    }
    return best;
}

}  // namespace

float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared < DEGENERATE_LENGTH_SQUARED) return glm::length(p - a);
    const float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

std::vector<size_t> SimplifyPolyline(const std::vector<Vec3>& points, float tolerance) {
    std::vector<size_t> kept;
    if (points.size() <= 2) {
        for (size_t i = 0; i < points.size(); ++i) kept.push_back(i);
        return kept;
    }
    std::vector<char> keep(points.size(), 0);
    keep.front() = keep.back() = 1;
    // An explicit stack instead of recursion: a long stroke must not run the call stack dry.
    std::vector<std::pair<size_t, size_t>> spans{{0, points.size() - 1}};
    Columns columns(points);
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        if (last - first < 2) continue;
        const Farthest farthest = FindFarthest(columns, first, last);
        if (farthest.distance > tolerance) {
            keep[farthest.index] = 1;
            spans.emplace_back(first, farthest.index);
            spans.emplace_back(farthest.index, last);
        }
    }
    for (size_t i = 0; i < points.size(); ++i) {
        if (keep[i]) kept.push_back(i);
    }
    return kept;
}
