/*
 * Turns floating-point results into whole coins and does integer sums that stop at the type's
 * limits. Both double conversions round first and then share ClampWhole, so they differ only in
 * rounding.
 */
#include "toolkit/gameplay/economy/economy_math.h"

#include <cmath>
#include <limits>

namespace QVGameplay {

namespace {
constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
// 2^63 is exactly representable; every double below it converts without overflow.
constexpr double TWO_TO_63 = 9223372036854775808.0;

int64_t ClampWhole(double whole) {
    // NaN fails both comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(whole)) return 0;
    // The bounds are uneven because 2^63 is one past MAX while -2^63 is exactly MIN.
    if (whole >= TWO_TO_63) return MAX;
    if (whole < -TWO_TO_63) return MIN;
    return static_cast<int64_t>(whole);
}
}  // namespace

int64_t TruncateToInt64(double value) { return ClampWhole(std::trunc(value)); }

int64_t RoundHalfEvenToInt64(double value) { return ClampWhole(std::nearbyint(value)); }

int64_t SaturatingMultiplyAdd(int64_t a, int64_t b, int64_t c) {
    int64_t product = 0;
    if (__builtin_mul_overflow(b, c, &product)) return ((b < 0) != (c < 0)) ? MIN : MAX;
    int64_t sum = 0;
    // A sum overflows only when both terms have the same sign, so the product's sign tells which
    // end was passed.
    if (__builtin_add_overflow(a, product, &sum)) return product < 0 ? MIN : MAX;
    return sum;
}

int32_t SaturateToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace QVGameplay
