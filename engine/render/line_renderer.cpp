/*
 * Keeps a line's points, answers how wide it is drawn at each of them, and hands them out in world
 * space. A bad index in the point accessors is logged, and the points stay as they were.
 */
#include "engine/render/line_renderer.h"

#include "engine/base/log.h"
#include "engine/scene/transform.h"

LineRenderer::LineRenderer() : MaterialHolder(Material::Make(Colors::BLACK, false)) {}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) count = 0;
    // Read before the resize; once a line is cut to zero points, growing it again fills from the
    // origin.
    const Vec3 fill = m_points.empty() ? Vec3(0.0f) : m_points.back();
    m_points.resize(static_cast<size_t>(count), fill);
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer: point ", index, " asked for, the line has ", PositionCount());
        return Vec3(0.0f);
    }
    return m_points[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vec3& point) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer: point ", index, " set, the line has ", PositionCount());
        return;
    }
    m_points[static_cast<size_t>(index)] = point;
}

float LineRenderer::WidthAt(int index) const {
    // With fewer than two points the fraction below would have no valid divisor.
    if (m_widthCurve.Empty() || m_points.size() < 2) return m_startWidth * m_drawnWidthScale;
    // With 5 points, index 1 sits at 0.25 and index 4 at 1.
    const float t = static_cast<float>(index) / static_cast<float>(m_points.size() - 1);
    return m_startWidth * m_drawnWidthScale * m_widthCurve.Evaluate(t);
}

void LineRenderer::Simplify(float tolerance) {
    // The kept indices rise, so the survivors close up in place.
    size_t next = 0;
    // Keeping points 0, 3 and 7 moves them to slots 0, 1 and 2; the resize then cuts off the rest.
    for (size_t i : SimplifyPolyline(m_points, tolerance)) m_points[next++] = m_points[i];
    m_points.resize(next);
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (m_worldSpace) return m_points;
    std::vector<Vec3> world;
    world.reserve(m_points.size());
    const Transform& t = GetTransform();
    for (const Vec3& p : m_points) world.push_back(t.TransformPoint(p));
    return world;
}
