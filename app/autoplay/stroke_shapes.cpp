#include "app/autoplay/stroke_shapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float MARGIN = 0.08f;            // of the area's smaller side, kept clear of its edges
constexpr float SHORTEST = 0.3f;           // stroke length as a share of the usable width
constexpr float LONGEST = 0.9f;
constexpr int POINTS_PER_SEGMENT = 8;      // a finger reports a point every frame or so
constexpr float MAX_TILT_DEGREES = 25.0f;

// Corners of the stroke's path before it is placed: along x from 0 to 1, bends in y.
std::vector<Vec2> Corners(StrokeShapes::Kind kind, RandomGenerator& random) {
    switch (kind) {
        case StrokeShapes::Kind::Straight:
            return {{0.0f, 0.0f}, {1.0f, 0.0f}};
        case StrokeShapes::Kind::Bent: {
            const float knee = random.Range(0.3f, 0.7f);
            const float rise = random.Range(0.4f, 0.9f) * (random.Range(0, 2) == 0 ? 1.0f : -1.0f);
            return {{0.0f, 0.0f}, {knee, rise}, {1.0f, 0.0f}};
        }
        case StrokeShapes::Kind::ZigZag: {
            const int teeth = random.Range(3, 7);
            const float height = random.Range(0.08f, 0.2f);
            std::vector<Vec2> corners;
            for (int i = 0; i <= teeth; ++i) {
                corners.push_back({static_cast<float>(i) / static_cast<float>(teeth), i % 2 == 0 ? -height : height});
            }
            return corners;
        }
    }
    return {};
}

}  // namespace

namespace StrokeShapes {

std::vector<Vec2> Make(Kind kind, const ScreenRect& area, RandomGenerator& random) {
    const float margin = MARGIN * std::min(area.w, area.h);
    const Vec2 low(area.x + margin, area.y + margin);
    const Vec2 high(area.x + area.w - margin, area.y + area.h - margin);
    const float length = random.Range(SHORTEST, LONGEST) * (high.x - low.x);
    const float tilt = glm::radians(random.Range(-MAX_TILT_DEGREES, MAX_TILT_DEGREES));
    const Vec2 along(std::cos(tilt), std::sin(tilt));
    const Vec2 across(-along.y, along.x);

    std::vector<Vec2> path;
    const std::vector<Vec2> corners = Corners(kind, random);
    for (size_t c = 0; c + 1 < corners.size(); ++c) {
        for (int i = 0; i < POINTS_PER_SEGMENT; ++i) {
            path.push_back(glm::mix(corners[c], corners[c + 1], static_cast<float>(i) / POINTS_PER_SEGMENT));
        }
    }
    path.push_back(corners.back());

    // Scale to the chosen length, shrink it whole where the area is too small for it (a finger in a
    // narrow area draws smaller, not flatter), then place it anywhere it fits.
    std::vector<Vec2> points;
    Vec2 minimum(1e9f), maximum(-1e9f);
    for (const Vec2& p : path) {
        const Vec2 q = along * (p.x * length) + across * (p.y * length * 0.5f);
        points.push_back(q);
        minimum = glm::min(minimum, q);
        maximum = glm::max(maximum, q);
    }
    const Vec2 usable = high - low;
    Vec2 size = glm::max(maximum - minimum, Vec2(1e-3f));
    const float shrink = std::min({1.0f, usable.x / size.x, usable.y / size.y});
    size *= shrink;
    const Vec2 room = glm::max(usable - size, Vec2(0.0f));
    const Vec2 corner = low + Vec2(random.Range(0.0f, room.x), random.Range(0.0f, room.y));
    for (Vec2& p : points) p = glm::clamp(corner + (p - minimum) * shrink, low, high);
    return points;
}

std::vector<Vec2> Any(const ScreenRect& area, RandomGenerator& random) {
    return Make(static_cast<Kind>(random.Range(0, KIND_COUNT)), area, random);
}

}  // namespace StrokeShapes
