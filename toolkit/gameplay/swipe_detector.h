// SwipeDetector: turns a quick flick of the primary pointer into one of four direction events.
// A flick is measured from where the press began to where it was released, over the game time in
// between; it must be fast enough, long enough and close enough to one axis, and every limit is
// strict. Left and right are named the way the scenes that use it expect: a flick towards the left
// of the screen raises OnSwipeRight, one towards the right OnSwipeLeft; up and down are as seen.
// Only a release whose press this detector saw counts, so a detector that wakes mid-press does not
// read a flick from the screen corner.
#pragma once
#include "engine/base/math.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace QVGameplay {

struct SwipeSettings {
    float maxAngleDiff = 45.0f;   // degrees between the flick and the nearest axis, exclusive
    float minDist = 60.0f;        // pixels, exclusive
    float minSpeed = 1500.0f;     // pixels per second of game time, exclusive
};

class SwipeDetector final : public Component {
public:
    explicit SwipeDetector(const SwipeSettings& settings = {})
        : m_maxAngleDiff(settings.maxAngleDiff), m_minDist(settings.minDist), m_minSpeed(settings.minSpeed) {}

    Signal<>& OnSwipeUp() { return m_onSwipeUp; }
    Signal<>& OnSwipeDown() { return m_onSwipeDown; }
    Signal<>& OnSwipeLeft() { return m_onSwipeLeft; }
    Signal<>& OnSwipeRight() { return m_onSwipeRight; }

    void Update() override;

private:
    void Release(Vec2 position);

    float m_maxAngleDiff;
    float m_minDist;
    float m_minSpeed;
    Signal<> m_onSwipeUp;
    Signal<> m_onSwipeDown;
    Signal<> m_onSwipeLeft;
    Signal<> m_onSwipeRight;
    Vec2 m_startPos{0.0f};
    float m_mouseDownTime = 0.0f;
    bool m_pressSeen = false;
};

}  // namespace QVGameplay
