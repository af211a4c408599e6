/*
 * Keeps keys in time order so that Evaluate can find the pair around a time by binary search. The
 * constructor sorts, the factories go through it, and AddKey inserts in place.
 */
#include "engine/base/curve.h"

#include <algorithm>
#include <cmath>

Curve::Curve(std::vector<CurveKey> keys) : m_keys(std::move(keys)) {
    // Stable, so keys at the same time keep the order they were given in.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Constant(float value) { return Curve({{0.0f, value, 0.0f, 0.0f}}); }

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    // Two keys at the same time would divide by zero; they get a flat slope.
    const float slope = span == 0.0f ? 0.0f : (valueEnd - valueStart) / span;
    return Curve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

Curve Curve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return Curve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

void Curve::AddKey(const CurveKey& key) {
    // Lands after any keys with the same time, as the stable sort would place it.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    m_keys.insert(at, key);
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;

    auto right = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                  [](float t, const CurveKey& k) { return t < k.time; });
    // Time lies strictly between the first and last keys here, so right has a key before it.
    const CurveKey& k1 = *right;
    const CurveKey& k0 = *(right - 1);
    const float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.value;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, hence the span factor. EaseInOut from 0 to 1 gives
    // 0.15625 a quarter of the way.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}
