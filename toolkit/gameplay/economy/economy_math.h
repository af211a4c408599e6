// Whole-number conversions of the coin economy. Costs and rewards are computed in floating point
// and cut to 64-bit coins; these do the cut without undefined behaviour: a value past the range
// saturates at the nearest end and NaN becomes 0, so a runaway curve shows a huge price instead
// of a random one.
#pragma once
#include <cstdint>

namespace QVGameplay {

// Toward zero, as a cast does for values in range.
int64_t TruncateToInt64(double value);
// To the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int64_t RoundHalfEvenToInt64(double value);
// a + b * c in 64-bit integers, saturating instead of wrapping.
int64_t SaturatingMultiplyAdd(int64_t a, int64_t b, int64_t c);
// Clamps a 64-bit whole number into the 32-bit range.
int32_t SaturateToInt32(int64_t value);

}  // namespace QVGameplay
