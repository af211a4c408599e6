#include "toolkit/gameplay/swipe_detector.h"

#include <cmath>
#include <numbers>

#include "engine/base/game_clock.h"
#include "engine/input/input.h"

namespace QVGameplay {
namespace {

constexpr double RAD_TO_DEG = 180.0 / std::numbers::pi;

// Degrees between d and the axis (a unit vector) in [0, 180]. From atan2 rather than the arc cosine
// of a normalised dot product: the rounding of a normalised diagonal would land it a hair inside or
// outside 45 degrees, where atan2 of two equal lengths gives exactly 45. The opposite direction is
// asked for as its own axis, for the same reason, rather than as 180 minus this.
double AngleToAxis(Vec2 d, Vec2 axis) {
    const double cross = static_cast<double>(d.x) * axis.y - static_cast<double>(d.y) * axis.x;
    const double dot = static_cast<double>(d.x) * axis.x + static_cast<double>(d.y) * axis.y;
    return std::atan2(std::fabs(cross), dot) * RAD_TO_DEG;
}

}  // namespace

void SwipeDetector::Update() {
    const Input& input = Input::Instance();
    if (input.PointerWentDown()) {
        m_startPos = input.PointerPosition();
        m_mouseDownTime = Time::GameTime();
        m_pressSeen = true;
    }
    if (input.PointerCameUp() && m_pressSeen) {
        m_pressSeen = false;
        Release(input.PointerPosition());
    }
}

void SwipeDetector::Release(Vec2 position) {
    const Vec2 d = position - m_startPos;
    const float distance = glm::length(d);
    // A press and release in one frame has no duration: 0/0 is NaN and fails the test below.
    const float speed = distance / (Time::GameTime() - m_mouseDownTime);
    if (!(m_minSpeed < speed)) return;
    if (!(distance > m_minDist)) return;

    const Vec2 towardsLeft(-1.0f, 0.0f);
    const Vec2 up(0.0f, 1.0f);
    if (AngleToAxis(d, towardsLeft) < m_maxAngleDiff) {
        m_onSwipeRight.Send();
    } else if (AngleToAxis(d, -towardsLeft) < m_maxAngleDiff) {
        m_onSwipeLeft.Send();
    } else if (AngleToAxis(d, up) < m_maxAngleDiff) {
        m_onSwipeUp.Send();
    } else if (AngleToAxis(d, -up) < m_maxAngleDiff) {
        m_onSwipeDown.Send();
    }
}

}  // namespace QVGameplay
