/*
 * Evaluates and measures the spline. A parameter from 0 to 1 is first, if distributed evaluation
 * is on, turned from a share of the length into a share of the curve count; Locate then picks the
 * curve and the cubic formula gives the point. The length shares behind that first step are
 * cached: edits only mark them stale, and they are measured again when next asked for.
 */
#include "toolkit/gameplay/spline.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace QVGameplay {

namespace {
constexpr float DISTRIBUTION_ACCURACY = 100.0f;
}

// --- curve formulas ---------------------------------------------------------------------------

Vec3 Spline::GetPoint(const Vec3& p0, const Vec3& p1, const Vec3& p2, float t) {
    t = Mathf::Clamp01(t);
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

Vec3 Spline::GetPoint(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    t = Mathf::Clamp01(t);
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

Vec3 Spline::GetFirstDerivative(const Vec3& p0, const Vec3& p1, const Vec3& p2, float t) {
    return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
}

Vec3 Spline::GetFirstDerivative(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    t = Mathf::Clamp01(t);
    const float u = 1.0f - t;
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

// --- evaluation -------------------------------------------------------------------------------

Spline::Segment Spline::Locate(float u) const {
    const int n = CurveCount();
    // The end is answered directly as the last curve at 1. Elsewhere, with 7 points (2 curves), u
    // = 0.75 scales to 1.5, which is curve 1, first point 3, local 0.5.
    if (u >= 1.0f) return {ControlPointCount() - 4, 1.0f};
    u = Mathf::Clamp01(u) * static_cast<float>(n);
    const int i = std::min(static_cast<int>(u), n - 1);
    return {3 * i, u - static_cast<float>(i)};
}

// Turns a share of the arc length into a share of the curve count: find the curve whose share of
// the length holds t, then how far into that curve t lies. Curves of no length are stepped over.
float Spline::ToCurveShare(float t) const {
    const std::vector<float>& shares = Distribution();
    const int n = static_cast<int>(shares.size());
    float before = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float share = shares[i];
        // With shares 0.25 and 0.75, t = 0.5 falls in the second curve, a third of the way in, and
        // gives (1 + 0.333) / 2 = 0.667. The last curve takes whatever is left, since rounding can
        // leave the sum of the shares just below t.
        if (t < before + share || i == n - 1) {
            const float into = share > 0.0f ? (t - before) / share : 0.0f;
            return (static_cast<float>(i) + into) / static_cast<float>(n);
        }
        before += share;
    }
    return t;
}

Vec3 Spline::GetPointInternal(float t, bool distributedEvaluation) const {
    if (t < 1.0f && distributedEvaluation) t = ToCurveShare(t);
    const Segment s = Locate(t);
    const Vec3* p = &m_points[s.first];
    return GetPoint(p[0], p[1], p[2], p[3], s.local);
}

Vec3 Spline::GetPoint(float t) const {
    const Vec3 local = GetPointInternal(t, m_distributedEvaluation);
    return m_isInWorldSpace ? GetTransform().TransformPoint(local) : local;
}

Vec3 Spline::GetVelocity(float t) const {
    const Segment s = Locate(t);
    const Vec3* p = &m_points[s.first];
    const Vec3 derivative = GetFirstDerivative(p[0], p[1], p[2], p[3], s.local);
    // Transformed as a vector, so the object's position does not shift the direction.
    return m_isInWorldSpace ? GetTransform().TransformVector(derivative) : derivative;
}

float Spline::AccuracyToStepSize(float accuracy) {
    if (!(accuracy > 0.0f)) return 0.2f;
    // Accuracy 100 gives steps of 0.01; anything up to 5 gives 0.2 and anything from 1000 up gives
    // 0.001, which bounds the work of the loops that use it.
    return Mathf::Clamp(1.0f / accuracy, 0.001f, 0.2f);
}

float Spline::GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const {
    const float lo = std::max(std::min(startNormalizedT, endNormalizedT), 0.0f);
    const float hi = std::min(std::max(startNormalizedT, endNormalizedT), 1.0f);
    if (!(hi > lo)) return 0.0f;   // an empty or inverted span; stepping it would never end
    // The step scales with the span, so a single curve is measured with about as many chords as
    // the whole spline.
    const float step = AccuracyToStepSize(accuracy) * (hi - lo);
    // Sampling must use the plain parameter: the length shares are computed through this method,
    // so distributed evaluation here would call itself without end.
    Vec3 last = GetPointInternal(lo, false);
    float length = 0.0f;
    for (float x = lo + step; x < hi; x += step) {
        const Vec3 p = GetPointInternal(x, false);
        length += Mathf::Distance(last, p);
        last = p;
    }
    // The loop stops short of hi, so this last chord closes the remainder.
    return length + Mathf::Distance(last, GetPointInternal(hi, false));
}

void Spline::CalculateDistribution() { ComputeDistribution(); }

void Spline::ComputeDistribution() const {
    const int n = CurveCount();
    const float total = GetLengthApproximately(0.0f, 1.0f, DISTRIBUTION_ACCURACY);
    m_segmentDistribution.assign(n, 1.0f / static_cast<float>(n));   // a spline of no length: even shares
    // A total that is infinite or not a number also keeps the even shares. The total is sampled
    // more coarsely than the single curves, so the shares need not add up to exactly 1.
    if (total > 0.0f && std::isfinite(total)) {
        for (int i = 0; i < n; ++i) {
            const float from = static_cast<float>(i) / static_cast<float>(n);
            const float to = static_cast<float>(i + 1) / static_cast<float>(n);
            m_segmentDistribution[i] = GetLengthApproximately(from, to, DISTRIBUTION_ACCURACY) / total;
        }
    }
    m_distributionStale = false;
}

const std::vector<float>& Spline::Distribution() const {
    if (m_distributionStale) ComputeDistribution();
    return m_segmentDistribution;
}

Vec3 Spline::FindClosestPoint(const Vec3& worldPos, float& normalizedT, float accuracy) const {
    const float step = AccuracyToStepSize(accuracy);
    Vec3 best(0.0f);
    float bestDistance = 0.0f;
    // -1 means no candidate yet, so the sample at 0 is accepted whatever its distance. Samples
    // come from GetPoint, so the parameter handed back suits GetPoint in either evaluation mode,
    // and on a tie the earlier one stays.
    normalizedT = -1.0f;
    for (float x = 0.0f; x < 1.0f; x += step) {
        const Vec3 p = GetPoint(x);
        const Vec3 d = p - worldPos;
        const float distance = glm::dot(d, d);
        if (normalizedT < 0.0f || distance < bestDistance) {
            best = p;
            bestDistance = distance;
            normalizedT = x;
        }
    }
    return best;
}

}  // namespace QVGameplay
