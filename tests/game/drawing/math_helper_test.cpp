/*
 * Pins down the arithmetic of the range mapping and of the integer power, mostly at their edges.
 * The mapping cases run through one table, where a flag picks the clamped or the unclamped
 * function. The power is checked against known results for huge exponents, then against plain
 * repeated multiplication for small ones.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "game/drawing/math_helper.h"

TEST(MathHelper, MapsBetweenRanges) {
    struct Case { const char* what; bool clamped; float value, inMin, inMax, outMin, outMax, expected; };
    // A reversed input range works by signs alone: (0.25 - 1) / (0 - 1) = 0.75, giving 75.
    // Clamping does not sort its bounds. With output 10 to 0, the middle maps to 5, which is below
    // outMin and returns 10. An input of 0 maps to 10, which is not below outMin but is above
    // outMax, and returns 0.
    const Case cases[] = {
        {"middle maps to middle", false, 0.5f, 0, 1, 0, 10, 5},
        {"unclamped extrapolates", false, 2, 0, 1, 0, 10, 20},
        {"reversed input range", false, 0.25f, 1, 0, 0, 100, 75},
        {"empty input range gives outMin", false, 5, 2, 2, 3, 7, 3},
        {"clamped inside the range", true, 0.5f, 0, 1, 0, 10, 5},
        {"clamped above", true, 2, 0, 1, 0, 10, 10},
        {"clamped below", true, -1, 0, 1, 0, 10, 0},
        {"reversed output: a middle value is below outMin", true, 0.5f, 0, 1, 10, 0, 10},
        {"reversed output: outMin itself is above outMax", true, 0, 0, 1, 10, 0, 0},
        {"reversed output: outMax itself is below outMin", true, 1, 0, 1, 10, 0, 10},
        {"clamped, empty input range", true, 5, 2, 2, 3, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float got = c.clamped ? MathHelper::MapFloatClamped(c.value, c.inMin, c.inMax, c.outMin, c.outMax)
                                    : MathHelper::MapFloatUnclamped(c.value, c.inMin, c.inMax, c.outMin, c.outMax);
        EXPECT_FLOAT_EQ(got, c.expected);
    }
}

TEST(MathHelper, LongPowerWrapsAroundLike64BitProducts) {
    constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
    constexpr uint64_t MAX_N = std::numeric_limits<uint64_t>::max();
    struct Case { const char* what; int64_t a; uint64_t n; int64_t expected; };
    // Exponents near 2^64 rule out one multiplication per step. For 3 at 2^61 the result is 2^63 +
    // 1, which reads as MIN + 1 when signed.
    const Case cases[] = {
        {"zero exponent", 7, 0, 1},
        {"zero to the zero", 0, 0, 1},
        {"negative base, odd exponent", -3, 3, -27},
        {"2^63 wraps to the lowest value", 2, 63, MIN},
        {"2^64 wraps to zero", 2, 64, 0},
        {"-1 to the largest (odd) exponent", -1, MAX_N, -1},
        {"3 has order 2^62 modulo 2^64", 3, uint64_t{1} << 62, 1},
        {"half that order gives the other root of 1", 3, uint64_t{1} << 61, MIN + 1},
        {"zero to a huge exponent", 0, MAX_N, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MathHelper::LongPower(c.a, c.n), c.expected);
    }
}

TEST(MathHelper, LongPowerMatchesRepeatedProducts) {
    for (int64_t a : {int64_t{-7}, int64_t{3}, int64_t{12345}, std::numeric_limits<int64_t>::max()}) {
        // Unsigned, because signed overflow is undefined while unsigned products wrap modulo 2^64.
        // It is compared before it is multiplied, so it holds a^n at the check.
        uint64_t product = 1;
        for (uint64_t n = 0; n < 100; ++n) {
            EXPECT_EQ(MathHelper::LongPower(a, n), static_cast<int64_t>(product)) << a << "^" << n;
            product *= static_cast<uint64_t>(a);
        }
    }
}
