/*
 * Checks Curve evaluation between keys, outside them, and with no key or one. A table of times and
 * expected values runs over three curves, and a last test builds a curve key by key to show that
 * insertion order does not matter.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/base/curve.h"

TEST(Curve, EvaluatesHermiteBetweenKeysAndClampsOutside) {
    const Curve linear = Curve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
    const Curve ease = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The infinite fourth field of the left key turns the whole segment into a step: 1 is held
    // until time 1, where the value becomes 5.
    const Curve stepped({{0.0f, 1.0f, 0.0f, std::numeric_limits<float>::infinity()}, {1.0f, 5.0f, 0.0f, 0.0f}});
    struct Case { const char* what; const Curve& curve; float time; float expected; };
    const Case cases[] = {
        {"linear mid point", linear, 1.0f, 5.0f},
        {"linear quarter", linear, 0.5f, 2.5f},
        {"before the first key holds its value", linear, -3.0f, 0.0f},
        {"after the last key holds its value", linear, 7.0f, 10.0f},
        {"flat tangents ease: half way is half", ease, 0.5f, 0.5f},
        {"flat tangents ease: slow start", ease, 0.1f, 0.028f},
        {"an infinite tangent steps", stepped, 0.99f, 1.0f},
        {"the step lands on the right key", stepped, 1.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-4f);
    }
}

TEST(Curve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(Curve::Constant(3.0f).Evaluate(-1.0f), 3.0f);
    EXPECT_EQ(Curve::Constant(3.0f).Evaluate(100.0f), 3.0f);
}

TEST(Curve, KeysAddedOutOfOrderAreSorted) {
    Curve curve;
    curve.AddKey({2.0f, 20.0f, 10.0f, 10.0f});
    curve.AddKey({0.0f, 0.0f, 10.0f, 10.0f});
    curve.AddKey({1.0f, 10.0f, 10.0f, 10.0f});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[1].time, 1.0f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 15.0f, 1e-4f);
}
