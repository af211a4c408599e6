// MathHelper: small number routines kept beside the line tools: mapping a value from one range to
// another, and an integer power that wraps around like the 64-bit hardware does.
#pragma once
#include <cstdint>

namespace MathHelper {

// Maps value from [inMin, inMax] onto [outMin, outMax], extrapolating outside. An empty input
// range (inMin == inMax) has no slope; it maps everything to outMin instead of dividing by zero.
float MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax);

// As above, then held inside the output range: below outMin gives outMin, otherwise above outMax
// gives outMax. The checks run in that order, so a reversed output range (outMin > outMax)
// answers outMin or outMax only.
float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax);

// a to the power n, with every product wrapping around modulo 2^64; n = 0 gives 1. Computed by
// squaring, so even the largest n takes only a few dozen multiplications.
int64_t LongPower(int64_t a, uint64_t n);

}  // namespace MathHelper
