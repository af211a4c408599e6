/*
 * Samples a spline into a list of world positions and gives them to a line renderer. Start checks
 * the settings, creates the line and fills it once; FixedUpdate refills that same line when live
 * updates are on.
 */
#include "toolkit/gameplay/spline_drawer.h"

#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"

namespace QVGameplay {

void SplineDrawer::Start() {
    const std::string& name = GetGameObject().Name();
    // Assumed refused until the checks pass, so an early return also keeps FixedUpdate idle.
    m_refused = true;
    if (!m_spline) {
        Log::Error("Spline is null (SplineDrawer on \"", name, "\")");
        return;
    }
    if (std::isnan(m_accuracy) || m_accuracy > MAX_ACCURACY) {
        Log::Error("SplineDrawer on \"", name, "\": accuracy ", m_accuracy, " refused; it must be a number up to ",
                   MAX_ACCURACY);
        return;
    }
    m_refused = false;
    m_lr = MakeDrawingLine(*this, m_style);
    Fill();
}

void SplineDrawer::FixedUpdate() {
    if (m_updateInRealtime && !m_refused) Fill();
}

void SplineDrawer::Fill() {
    if (!m_lr || !m_spline || !(m_accuracy >= 0.0f)) return;
    // The spline answers in its object's space unless it works in world space.
    const Transform* space = m_spline->IsInWorldSpace() ? nullptr : &m_spline->GetTransform();
    std::vector<Vec3> points;
    const float step = 1.0f / m_accuracy;
    float t = 0.0f;
    // Counting with k fixes the number of points whatever rounding does to t: accuracy 2 samples
    // 0, 0.5 and 1, and accuracy 0 just the start.
    for (int k = 0; static_cast<float>(k) <= m_accuracy; ++k, t += step) {
        const Vec3 p = m_spline->GetPoint(t);
        points.push_back(space ? space->TransformPoint(p) : p);
    }
    SetWorldPoints(*m_lr, points);
}

}  // namespace QVGameplay
