#include "engine/physics/bullet/hull_candidates.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <LinearMath/btConvexHullComputer.h>

namespace {

// Below this many points Bullet's builder is cheap enough on its own.
constexpr size_t FEW_POINTS = 64;
// Relative to the cloud's size: points this near the inner polytope's surface count as inside
// (far below what a collision can tell apart), and the polytope must be thicker than this.
constexpr float SURFACE_SLACK = 1e-6f;

struct Plane {
    Vec3 normal;
    float offset;
    float Height(const Vec3& p) const { return glm::dot(normal, p) - offset; }
};

// The cube's face, edge and corner directions, one of each opposite pair.
std::array<Vec3, 13> Axes() {
    std::array<Vec3, 13> axes{};
    size_t n = 0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            for (int z = -1; z <= 1; ++z) {
                const bool first = x > 0 || (x == 0 && (y > 0 || (y == 0 && z > 0)));
                if (first) axes[n++] = Vec3(x, y, z);
            }
        }
    }
    return axes;
}

// The outward face planes of the hull of the extreme points, or none when it is flat.
std::vector<Plane> InnerPolytope(const std::vector<Vec3>& extremes, float slack) {
    btConvexHullComputer hull;
    hull.compute(&extremes[0].x, sizeof(Vec3), static_cast<int>(extremes.size()), 0.0f, 0.0f);
    std::vector<Vec3> corners;
    for (int i = 0; i < hull.vertices.size(); ++i) {
        corners.emplace_back(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z());
    }
    Vec3 inside(0.0f);
    for (const Vec3& c : corners) inside += c;
    inside /= static_cast<float>(std::max<size_t>(corners.size(), 1));
    std::vector<Plane> planes;
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* edge = &hull.edges[hull.faces[f]];
        const Vec3 a = corners[static_cast<size_t>(edge->getSourceVertex())];
        const Vec3 b = corners[static_cast<size_t>(edge->getTargetVertex())];
        edge = edge->getNextEdgeOfFace();
        const Vec3 c = corners[static_cast<size_t>(edge->getTargetVertex())];
        Vec3 normal = glm::cross(b - a, c - a);
        const float length = glm::length(normal);
        if (!(length > 0.0f)) return {};
        normal /= length;
        if (glm::dot(normal, inside - a) > 0.0f) normal = -normal;
        Plane plane{normal, glm::dot(normal, a)};
        // A flat polytope has faces with every corner on them: no inside to leave points in.
        float deepest = 0.0f;
        for (const Vec3& corner : corners) deepest = std::min(deepest, plane.Height(corner));
        if (deepest > -100.0f * slack) return {};
        planes.push_back(plane);
    }
    return planes;
}

}  // namespace

std::vector<Vec3> HullCandidates(const std::vector<Vec3>& points) {
    if (points.size() <= FEW_POINTS) return points;
    static const std::array<Vec3, 13> s_axes = Axes();
    std::array<size_t, 26> farthest{};
    std::array<float, 13> most, least;
    most.fill(-INFINITY);
    least.fill(INFINITY);
    Vec3 low = points.front(), high = points.front();
    for (size_t i = 0; i < points.size(); ++i) {
        low = glm::min(low, points[i]);
        high = glm::max(high, points[i]);
        for (size_t d = 0; d < s_axes.size(); ++d) {
            const float r = glm::dot(points[i], s_axes[d]);
            if (r > most[d]) {
                most[d] = r;
                farthest[d] = i;
            }
            if (r < least[d]) {
                least[d] = r;
                farthest[d + s_axes.size()] = i;
            }
        }
    }
    const float size = std::max({glm::length(high - low), std::abs(low.x), std::abs(low.y), std::abs(low.z),
                                 std::abs(high.x), std::abs(high.y), std::abs(high.z)});
    if (!(size > 0.0f) || !std::isfinite(size)) return points;
    const float slack = size * SURFACE_SLACK;
    std::sort(farthest.begin(), farthest.end());
    std::vector<Vec3> extremes;
    for (size_t i = 0; i < farthest.size(); ++i) {
        if (i == 0 || farthest[i] != farthest[i - 1]) extremes.push_back(points[farthest[i]]);
    }
    const std::vector<Plane> planes = InnerPolytope(extremes, slack);
    if (planes.empty()) return points;
    std::vector<Vec3> candidates;
    for (const Vec3& p : points) {
        if (std::any_of(planes.begin(), planes.end(), [&](const Plane& plane) { return plane.Height(p) > slack; })) {
            candidates.push_back(p);
        }
    }
    // The extreme points themselves lie on the polytope; they are the hull's surest corners.
    candidates.insert(candidates.end(), extremes.begin(), extremes.end());
    return candidates;
}
