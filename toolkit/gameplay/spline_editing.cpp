// Spline editing: points, handle modes, loops and splitting curves.
#include <utility>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "toolkit/gameplay/spline.h"

namespace QVGameplay {

using Mode = Spline::BezierControlPointMode;

std::string Spline::Describe() const { return "Spline on \"" + GetGameObject().Name() + "\""; }

void Spline::Reset() {
    // One curve has two anchors, hence two modes below: the mode list holds one entry per anchor,
    // not per point.
    m_points = {Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(3, 0, 0), Vec3(4, 0, 0)};
    m_modes = {Mode::Free, Mode::Free};
    m_distributionStale = true;
}

void Spline::InitSpline() {
    if (m_points.empty()) Reset();
}

bool Spline::SetPoints(std::vector<Vec3> points) {
    const size_t count = points.size();
    // 7 points pass (6 divides by 3) and 8 do not. The lower bound is needed as well, because a
    // single point would pass the division test.
    if (count < 4 || (count - 1) % 3 != 0) {
        Log::Error(Describe(), ": ", count,
                   " control points refused; a spline needs 3 per curve plus 1, at least 4. The old points stay");
        return false;
    }
    m_points = std::move(points);
    // Must follow the assignment above, as CurveCount reads the new points. Anchors that already
    // had a mode keep it by position; added ones start Free.
    m_modes.resize(static_cast<size_t>(CurveCount()) + 1, Mode::Free);
    m_distributionStale = true;
    return true;
}

bool Spline::ValidPointIndex(int index, const char* operation) const {
    if (index >= 0 && index < ControlPointCount()) return true;
    Log::Error(Describe(), ": ", operation, " of control point ", index, " refused; it has ", ControlPointCount());
    return false;
}

Vec3 Spline::GetControlPoint(int index) const {
    if (!ValidPointIndex(index, "read")) return Vec3(0.0f);
    return m_points[index];
}

void Spline::SetControlPoint(int index, Vec3 point) {
    if (!ValidPointIndex(index, "move")) return;
    SetLocalControlPoint(index, m_isInWorldSpace ? GetTransform().InverseTransformPoint(point) : point);
}

void Spline::SetLocalControlPoint(int index, Vec3 point) {
    const int count = ControlPointCount();
    if (index % 3 == 0) {
        // Taken before the anchor is overwritten below, since it is the distance the handles must
        // travel too.
        const Vec3 delta = point - m_points[index];
        // On a loop the first and last points are one anchor stored twice, so moving either moves
        // both, along with the handles on each side. With 7 points these are points 0 and 6 and
        // handles 1 and 5.
        if (m_loop && index == 0) {
            m_points[1] += delta;
            m_points[count - 2] += delta;
            m_points[count - 1] = point;
        } else if (m_loop && index == count - 1) {
            m_points[0] = point;
            m_points[1] += delta;
            m_points[index - 1] += delta;
        } else {
            if (index > 0) m_points[index - 1] += delta;
            if (index + 1 < count) m_points[index + 1] += delta;
        }
    }
    m_points[index] = point;
    m_distributionStale = true;
    EnforceMode(index);
}

Mode Spline::GetControlPointMode(int index) const {
    // Groups an anchor with its two handles: points 2, 3 and 4 all give mode 1, while 0 and 1 give
    // mode 0.
    const int m = (index + 1) / 3;
    if (m < 0 || m >= static_cast<int>(m_modes.size())) {
        Log::Error(Describe(), ": no handle mode for control point ", index);
        return Mode::Free;
    }
    return m_modes[m];
}

void Spline::SetControlPointMode(int index, Mode mode) {
    const int m = (index + 1) / 3;
    const int last = static_cast<int>(m_modes.size()) - 1;
    if (m < 0 || m > last) {
        Log::Error(Describe(), ": no handle mode for control point ", index);
        return;
    }
    m_modes[m] = mode;
    // The joined ends count as one anchor, so their two mode entries must stay equal.
    if (m_loop) {
        if (m == 0) m_modes[last] = mode;
        if (m == last) m_modes[0] = mode;
    }
    EnforceMode(index);
}

// Puts the handle on the far side of the anchor from the one just edited back in line with it.
void Spline::EnforceMode(int index) {
    const int m = (index + 1) / 3;
    const int last = static_cast<int>(m_modes.size()) - 1;
    if (m < 0 || m > last) return;
    const Mode mode = m_modes[m];
    // The end anchors of an open spline have one handle each, so there is no opposite handle to
    // place.
    if (mode == Mode::Free || (!m_loop && (m == 0 || m == last))) return;

    const int count = ControlPointCount();
    const int middle = 3 * m;
    // On a loop the neighbours wrap round the join: the first anchor's handle before it is the
    // second to last point, and the last anchor's handle after it is point 1.
    const int before = middle == 0 ? count - 2 : middle - 1;
    const int after = middle + 1 >= count ? 1 : middle + 1;
    // The edited handle stays and the other one gives way. With anchor 3, editing point 4 moves
    // point 2; editing point 2, or the anchor itself, moves point 4.
    const int fixed = index <= middle ? before : after;
    const int enforced = index <= middle ? after : before;

    // Points from the kept handle to the anchor, so adding it to the anchor carries on in the same
    // line. On one axis, handle 1 and anchor 3 put a Mirrored handle at 5; an Aligned one that was
    // 0.5 from the anchor goes to 3.5.
    Vec3 tangent = m_points[middle] - m_points[fixed];
    if (mode == Mode::Aligned) {
        const float length = glm::length(tangent);
        if (length <= 0.0f) return;   // no direction to align with
        tangent = tangent / length * Mathf::Distance(m_points[middle], m_points[enforced]);
    }
    m_points[enforced] = m_points[middle] + tangent;
    m_distributionStale = true;
}

void Spline::SetLoop(bool loop) {
    m_loop = loop;
    if (!loop) return;
    m_modes.back() = m_modes.front();
    // The move has zero length, so no handle is carried along; what counts is the looped branch,
    // which needs m_loop already set, and the mode enforcement after it.
    SetLocalControlPoint(0, m_points[0]);   // closes the loop: the last anchor joins the first
}

void Spline::AddPointAtIndex(int point) {
    // Accepts 1 up to the number of curves: with 7 points, 2 reads anchors 3 and 6, while 3 would
    // read past the end.
    if (point <= 0 || 3 * point > ControlPointCount()) return;
    const Vec3 mid = (m_points[3 * point] + m_points[3 * point - 3]) * 0.5f;
    const Vec3 side(1, 0, 0);
    // Goes in between the split curve's two handles, so the old ones stay with their own anchors.
    // Splitting points 0 to 3 gives 0, 1, the three new points, 2, 3; adding three at a time keeps
    // the count at 3n + 1. The new anchor is halfway along the straight line between the old
    // anchors.
    m_points.insert(m_points.begin() + (3 * point - 1), {mid - side, mid, mid + side});
    m_modes.push_back(m_modes.back());
    m_distributionStale = true;
    EnforceMode(ControlPointCount() - 4);
    if (m_loop) {
        m_points.back() = m_points.front();
        m_modes.back() = m_modes.front();
        EnforceMode(0);
    }
}

}  // namespace QVGameplay
