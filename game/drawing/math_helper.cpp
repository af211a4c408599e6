#include "game/drawing/math_helper.h"

namespace MathHelper {

float MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax) {
    if (inMax == inMin) return outMin;
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax) {
    const float mapped = MapFloatUnclamped(value, inMin, inMax, outMin, outMax);
    if (mapped < outMin) return outMin;
    if (mapped > outMax) return outMax;
    return mapped;
}

int64_t LongPower(int64_t a, uint64_t n) {
    // Unsigned arithmetic wraps by definition; signed overflow would be undefined. Multiplication
    // modulo 2^64 is associative, so squaring gives the same bits as n repeated products.
    uint64_t base = static_cast<uint64_t>(a);
    uint64_t result = 1;
    while (n > 0) {
        if (n & 1u) result *= base;
        base *= base;
        n >>= 1;
    }
    return static_cast<int64_t>(result);
}

}  // namespace MathHelper
