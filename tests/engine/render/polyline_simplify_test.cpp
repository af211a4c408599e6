#include <gtest/gtest.h>

#include <functional>

#include "engine/base/random.h"
#include "engine/render/polyline_simplify.h"

namespace {

// Textbook Ramer-Douglas-Peucker, recursive and scanning every point: what the fast one must match.
std::vector<size_t> ReferenceSimplify(const std::vector<Vec3>& points, float tolerance) {
    std::vector<size_t> kept;
    if (points.empty()) return kept;
    const std::function<void(size_t, size_t)> split = [&](size_t first, size_t last) {
        float farthest = -1.0f;
        size_t index = first;
        for (size_t i = first + 1; i < last; ++i) {
            const float d = DistanceToSegment(points[i], points[first], points[last]);
            if (d > farthest) {
                farthest = d;
                index = i;
            }
        }
        if (farthest <= tolerance) return;
        split(first, index);
        kept.push_back(index);
        split(index, last);
    };
    kept.push_back(0);
    if (points.size() > 1) {
        split(0, points.size() - 1);
        kept.push_back(points.size() - 1);
    }
    return kept;
}

std::vector<Vec3> Zigzag(int points, float height) {
    std::vector<Vec3> line;
    for (int i = 0; i < points; ++i) line.emplace_back(0.02f * static_cast<float>(i), (i % 2) * height, 0.0f);
    return line;
}

}  // namespace

// Every corner stands out of every chord that spans it, so each step splits off a single point.
TEST(PolylineSimplify, AZigzagKeepsEveryCorner) {
    for (int count : {3, 50, 1000, 1001}) {
        SCOPED_TRACE(count);
        const std::vector<size_t> kept = SimplifyPolyline(Zigzag(count, 0.05f), 0.01f);
        ASSERT_EQ(kept.size(), static_cast<size_t>(count));
        for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], i);
    }
    EXPECT_EQ(SimplifyPolyline(Zigzag(1000, 0.005f), 0.01f), (std::vector<size_t>{0, 999}))
        << "corners within the tolerance all go";
}

// Random walks of every character: wandering and smooth, jittery around a line, planar and not,
// doubling back on themselves, with runs of repeated points, and at large coordinates where
// rounding decides near ties. Each must keep exactly the reference's points.
TEST(PolylineSimplify, MatchesTheTextbookAlgorithmOnRandomStrokes) {
    RandomGenerator random(20261223);
    struct Kind { const char* what; float step; float jitter; bool planar; float offset; int repeatEvery; };
    const Kind kinds[] = {
        {"smooth wander", 0.011f, 0.002f, true, 0.0f, 0},
        {"jitter around a line", 0.005f, 0.02f, true, 0.0f, 0},
        {"in 3D", 0.011f, 0.01f, false, 0.0f, 0},
        {"repeated points", 0.011f, 0.01f, true, 0.0f, 3},
        {"far from the origin", 0.011f, 0.01f, false, 500.0f, 0},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        for (int stroke = 0; stroke < 20; ++stroke) {
            SCOPED_TRACE(stroke);
            const int count = random.Range(2, 1500);
            std::vector<Vec3> points;
            Vec3 at(kind.offset);
            float heading = 0.0f;
            for (int i = 0; i < count; ++i) {
                if (kind.repeatEvery > 0 && i % kind.repeatEvery == 1) {
                    points.push_back(points.back());
                    continue;
                }
                heading += random.Range(-0.3f, 0.3f);
                at += Vec3(std::cos(heading), std::sin(heading), 0.0f) * kind.step;
                Vec3 wobble = random.InsideUnitSphere() * kind.jitter;
                if (kind.planar) wobble.z = 0.0f;
                points.push_back(at + wobble);
            }
            for (float tolerance : {0.0f, 0.003f, 0.01f, 0.05f}) {
                SCOPED_TRACE(tolerance);
                ASSERT_EQ(SimplifyPolyline(points, tolerance), ReferenceSimplify(points, tolerance));
            }
        }
    }
}
