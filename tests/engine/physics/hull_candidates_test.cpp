#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/physics/bullet/hull_candidates.h"

namespace {

// A drawn weapon's vertices: each stroke point widened across the stroke and pushed back in depth.
std::vector<Vec3> Extruded(const std::vector<Vec3>& stroke, const Vec3& across) {
    std::vector<Vec3> vertices;
    for (const Vec3& p : stroke) {
        for (const Vec3& v : {p + across + Vec3(0, 0, 0.2f), p + across, p - across, p - across + Vec3(0, 0, 0.2f)}) {
            vertices.push_back(v);
        }
    }
    return vertices;
}

float Support(const std::vector<Vec3>& points, const Vec3& direction) {
    float best = -INFINITY;
    for (const Vec3& p : points) best = std::max(best, glm::dot(p, direction));
    return best;
}

}  // namespace

// The hull of the candidates is the hull of the cloud when every direction reaches as far.
TEST(HullCandidates, KeepTheHullOfEveryCloud) {
    RandomGenerator random(15);
    std::vector<Vec3> zigzag, tilted, ball, flat;
    for (int i = 0; i < 1000; ++i) {
        zigzag.emplace_back(0.005f * i, (i % 2) * 0.02f, 0.0f);
        // A scribble on a plane seen by a tilted camera, so its depth changes along it.
        const float s = 0.011f * i;
        const Vec3 onPlane(std::sin(s * 2.0f) * 0.4f + 0.1f * std::cos(s * 7.0f), s * 0.6f, 0.0f);
        tilted.emplace_back(onPlane.x, onPlane.y, onPlane.y * 0.84f);
        ball.push_back(random.InsideUnitSphere() * 3.0f + Vec3(5, -2, 1));
        flat.emplace_back(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0.5f);
    }
    struct Case { const char* what; std::vector<Vec3> points; };
    const Case cases[] = {
        {"a zigzag weapon", Extruded(zigzag, Vec3(0, 0.05f, 0))},
        {"a weapon drawn on a tilted plane", Extruded(tilted, Vec3(0.03f, -0.04f, 0.02f))},
        {"a ball of points", ball},
        {"a flat cloud keeps every point", flat},
        {"a few points", std::vector<Vec3>(ball.begin(), ball.begin() + 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Vec3> candidates = HullCandidates(c.points);
        ASSERT_FALSE(candidates.empty());
        for (const Vec3& p : candidates) {
            ASSERT_NE(std::find(c.points.begin(), c.points.end(), p), c.points.end()) << "only points of the cloud";
        }
        for (int d = 0; d < 500; ++d) {
            const Vec3 direction = random.OnUnitSphere();
            ASSERT_NEAR(Support(candidates, direction), Support(c.points, direction), 1e-5f) << d;
        }
    }
    EXPECT_EQ(HullCandidates(flat).size(), flat.size());
    EXPECT_LT(HullCandidates(Extruded(zigzag, Vec3(0, 0.05f, 0))).size(), 100u)
        << "the zigzag's inner and face points are left out";
}
