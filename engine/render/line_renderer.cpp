#include "engine/render/line_renderer.h"

#include "engine/base/log.h"
#include "engine/scene/transform.h"

namespace {

float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared < 1e-12f) return glm::length(p - a);
    const float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

}  // namespace

std::vector<size_t> SimplifyPolyline(const std::vector<Vec3>& points, float tolerance) {
    if (points.size() <= 2) {
        std::vector<size_t> all(points.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = i;
        return all;
    }
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    // An explicit stack instead of recursion: a long stroke must not run the call stack dry.
    std::vector<std::pair<size_t, size_t>> spans{{0, points.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        float farthest = -1.0f;
        size_t index = first;
        for (size_t i = first + 1; i < last; ++i) {
            const float d = DistanceToSegment(points[i], points[first], points[last]);
            if (d > farthest) {
                farthest = d;
                index = i;
            }
        }
        if (farthest > tolerance) {
            keep[index] = true;
            spans.push_back({first, index});
            spans.push_back({index, last});
        }
    }
    std::vector<size_t> kept;
    for (size_t i = 0; i < points.size(); ++i) {
        if (keep[i]) kept.push_back(i);
    }
    return kept;
}

LineRenderer::LineRenderer() : MaterialHolder(Material::Make(Colors::BLACK, false)) {}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) count = 0;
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
    if (m_widthCurve.Empty() || m_points.size() < 2) return m_startWidth;
    const float t = static_cast<float>(index) / static_cast<float>(m_points.size() - 1);
    return m_startWidth * m_widthCurve.Evaluate(t);
}

void LineRenderer::Simplify(float tolerance) {
    std::vector<Vec3> kept;
    for (size_t i : SimplifyPolyline(m_points, tolerance)) kept.push_back(m_points[i]);
    m_points = std::move(kept);
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (m_worldSpace) return m_points;
    std::vector<Vec3> world;
    world.reserve(m_points.size());
    const Transform& t = GetTransform();
    for (const Vec3& p : m_points) world.push_back(t.TransformPoint(p));
    return world;
}
