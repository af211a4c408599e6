// Curve: a keyed float curve, the shape behind the weapon weight, the line widths and the tweens.
// Between two keys it is a cubic Hermite spline on the keys' tangents; before the first key and
// after the last it holds their values. An infinite tangent makes a step (the left key's value).
#pragma once
#include <vector>

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);   // sorted by time on the way in

    static Curve Constant(float value);
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;             // 0 for a curve with no keys
    void AddKey(const CurveKey& key);
    const std::vector<CurveKey>& Keys() const { return m_keys; }
    bool Empty() const { return m_keys.empty(); }

private:
    std::vector<CurveKey> m_keys;
};
