/*
 * Checks the strokes made for the autoplay bot by measuring their points, not by comparing them
 * with stored shapes. PathLength and Turns reduce a stroke to a length and a count of swings,
 * which tell the kinds apart. Fixed seeds make the random strokes the same on each run, so a
 * failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/autoplay/stroke_shapes.h"

namespace {

// Sums the gaps between neighbouring points. The result equals the distance between the ends for a
// straight stroke and exceeds it for a bent one; fewer than two points give 0.
float PathLength(const std::vector<Vec2>& points) {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) length += glm::length(points[i] - points[i - 1]);
    return length;
}

// How often the stroke swings back across its general direction (a zig-zag's teeth).
int Turns(const std::vector<Vec2>& points) {
    // Needs two different end points: equal ones would normalize a zero vector and give NaN.
    const Vec2 along = glm::normalize(points.back() - points.front());
    int turns = 0;
    float lastStep = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 d = points[i] - points[i - 1];
        // The cross product with the unit direction is the step's signed sideways part: positive
        // to one side, negative to the other.
        const float step = along.x * d.y - along.y * d.x;
        // Nearly straight steps are skipped without touching lastStep, so sideways steps of 2, 0.1
        // and -2 count as one turn.
        if (std::abs(step) < 0.5f) continue;
        if (lastStep != 0.0f && (step > 0.0f) != (lastStep > 0.0f)) ++turns;
        lastStep = step;
    }
    return turns;
}

}  // namespace

// Every kind stays inside the drawing area, wherever the area is, and the kinds differ the way a
// person's strokes would: a straight one is as long as its span, a zig-zag swings to and fro.
TEST(StrokeShapes, EveryKindStaysInsideTheAreaAndKeepsItsShape) {
    const ScreenRect areas[] = {{33.0f, 166.0f, 653.0f, 426.0f}, {0.0f, 0.0f, 200.0f, 900.0f}, {500.0f, 40.0f, 900.0f, 120.0f}};
    RandomGenerator random(7);
    for (const ScreenRect& area : areas) {
        for (int k = 0; k < StrokeShapes::KIND_COUNT; ++k) {
            const auto kind = static_cast<StrokeShapes::Kind>(k);
            for (int n = 0; n < 50; ++n) {
                const std::vector<Vec2> points = StrokeShapes::Make(kind, area, random);
                ASSERT_GE(points.size(), 9u);
                for (const Vec2& p : points) {
                    ASSERT_GT(p.x, area.x);
                    ASSERT_LT(p.x, area.x + area.w);
                    ASSERT_GT(p.y, area.y);
                    ASSERT_LT(p.y, area.y + area.h);
                }
                const float span = glm::length(points.back() - points.front());
                // Checked before the shape tests, since Turns divides by this length.
                ASSERT_GT(span, 0.0f);
                if (kind == StrokeShapes::Kind::Straight) {
                    EXPECT_NEAR(PathLength(points), span, span * 1e-3f);
                } else if (kind == StrokeShapes::Kind::Bent) {
                    EXPECT_GT(PathLength(points), span * 1.05f);
                } else {
                    EXPECT_GE(Turns(points), 2);
                }
            }
        }
    }
}

TEST(StrokeShapes, LengthsVaryFromShortToLongAndTheSeedRepeatsThem) {
    const ScreenRect area{33.0f, 166.0f, 653.0f, 426.0f};
    RandomGenerator random(11), again(11);
    float shortest = 1e9f, longest = 0.0f;
    for (int n = 0; n < 100; ++n) {
        const std::vector<Vec2> points = StrokeShapes::Any(area, random);
        // Holds while both generators are drawn from equally often; a draw from any other source
        // of randomness would break it.
        EXPECT_EQ(points, StrokeShapes::Any(area, again));
        const float span = glm::length(points.back() - points.front());
        shortest = std::min(shortest, span);
        longest = std::max(longest, span);
    }
    // With a width of 653 the limits are about 261 and 457.
    EXPECT_LT(shortest, area.w * 0.4f) << "some strokes are short";
    EXPECT_GT(longest, area.w * 0.7f) << "some strokes are long";
}
