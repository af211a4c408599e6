// Spline: a chain of cubic Bezier curves for authored paths. Anchors sit at control points 0, 3,
// 6, ...; the two points between two anchors are their handles. Each anchor has a handle mode:
// Free handles move on their own, Mirrored ones stay opposite and equally long, Aligned ones stay
// in line but keep their own lengths. A looped spline ends on its first anchor.
//
// Points are kept in the object's local space. With world-space set, callers pass and receive
// world positions. With distributed evaluation, GetPoint's parameter is a share of the arc length
// rather than of the curve count, so that equal steps cover equal distances.
//
// A spline always holds a whole number of curves (3 x curves + 1 points, at least 4): it starts
// with a default one, and a list of points of any other count is refused with a logged error.
#pragma once
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace QVGameplay {

class Spline final : public Component {
public:
    enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

    Spline() { Reset(); }
    void Awake() override { CalculateDistribution(); }

    int ControlPointCount() const { return static_cast<int>(m_points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }
    const std::vector<Vec3>& Points() const { return m_points; }
    // Local-space points. Answers false, keeping the old points, for a count that is not 3n + 1 >= 4.
    bool SetPoints(std::vector<Vec3> points);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    bool IsInWorldSpace() const { return m_isInWorldSpace; }
    void SetInWorldSpace(bool worldSpace) { m_isInWorldSpace = worldSpace; }
    bool DistributedEvaluation() const { return m_distributedEvaluation; }
    void SetDistributedEvaluation(bool distributed) { m_distributedEvaluation = distributed; }

    Vec3 GetControlPoint(int index) const;   // local space
    // Moving an anchor carries its handles along; then the anchor's mode is enforced.
    void SetControlPoint(int index, Vec3 point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);
    void EnforceMode(int index);
    // Splits curve k - 1 (between anchors k - 1 and k) with a new anchor at its middle.
    void AddPointAtIndex(int point);
    void InitSpline();   // the default spline when there are no points
    void Reset();        // the default spline: one straight curve from (1,0,0) to (4,0,0)

    Vec3 GetPoint(float t) const;
    Vec3 GetPointInternal(float t, bool distributedEvaluation) const;   // local space
    // The direction of travel at t (plain parameter), in the space GetPoint answers in.
    Vec3 GetVelocity(float t) const;
    float GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const;
    Vec3 FindClosestPoint(const Vec3& worldPos, float& normalizedT, float accuracy) const;
    void CalculateDistribution();
    static float AccuracyToStepSize(float accuracy);

    static Vec3 GetPoint(const Vec3& p0, const Vec3& p1, const Vec3& p2, float t);
    static Vec3 GetPoint(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t);
    static Vec3 GetFirstDerivative(const Vec3& p0, const Vec3& p1, const Vec3& p2, float t);
    static Vec3 GetFirstDerivative(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t);

    // Authoring display settings.
    bool ShowDirection() const { return m_showDirection; }
    bool RenderWhenNotSelected() const { return m_renderWhenNotSelected; }
    Vec4 GetDirectionColour() const { return m_directionColour; }
    float GetDirectionScale() const { return m_directionScale; }
    int GetDirectionStepSize() const { return m_stepsPerCurve; }

private:
    struct Segment {
        int first;    // index of the curve's first point
        float local;  // parameter within the curve
    };
    Segment Locate(float u) const;
    float ToCurveShare(float t) const;
    const std::vector<float>& Distribution() const;
    void ComputeDistribution() const;
    void SetLocalControlPoint(int index, Vec3 point);
    bool ValidPointIndex(int index, const char* operation) const;
    std::string Describe() const;

    std::vector<Vec3> m_points;
    std::vector<BezierControlPointMode> m_modes;
    bool m_loop = false;
    bool m_distributedEvaluation = false;
    bool m_isInWorldSpace = false;
    bool m_showDirection = false;
    Vec4 m_directionColour{0, 1, 0, 1};
    int m_stepsPerCurve = 10;
    float m_directionScale = 0.5f;
    bool m_renderWhenNotSelected = false;
    // Share of the total length per curve; worked out again after any edit, when next needed.
    mutable std::vector<float> m_segmentDistribution;
    mutable bool m_distributionStale = true;
};

}  // namespace QVGameplay
