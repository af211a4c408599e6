// WorldCoin: the coin that flies from a killed enemy to the coin counter and pays the kill when it
// gets there. It lives under the camera, one unit in front of it, so it flies across the screen
// rather than through the world; each frame it covers a growing share of what is left of the way,
// and about MIN_T seconds after the kill it pays (if it was given something to pay) and goes.
#pragma once
#include <functional>

#include "core/base_behaviour.h"
#include "engine/base/math.h"

class WorldCoin final : public QVCore::BaseBehaviour {
public:
    static constexpr float MOVEMENT_SPEED = 1.0f;
    static constexpr float MIN_T = 0.3f;                   // seconds of flight
    static constexpr float CANVAS_DIST_FROM_CAMERA = 1.0f;   // world units in front of the camera

    void Config(const Vec3& enemyDeathPoint, std::function<void()> callback);
    void Update() override;

private:
    float m_zPositon = 0.0f;
    std::function<void()> m_coinMoveComplete;
    float m_coinMovementT = 0.0f;
    bool m_paid = false;
};
