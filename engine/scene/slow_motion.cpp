/*
 * Keeps one age in real seconds for the whole process: Play resets it, Advance adds to it, and
 * Depth and Rate are worked out from it at each call.
 */
#include "engine/scene/slow_motion.h"

#include <algorithm>

SlowMotion& SlowMotion::Instance() {
    static SlowMotion s_slowMotion;
    return s_slowMotion;
}

void SlowMotion::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) m_age = TOTAL_SECONDS;
}

void SlowMotion::Play() {
    if (m_enabled) m_age = 0.0f;
}

float SlowMotion::Advance(float realSeconds) {
    if (!Playing()) return 1.0f;
    m_age += std::max(realSeconds, 0.0f);
    return Rate();
}

float SlowMotion::Depth() const {
    if (!Playing()) return 0.0f;
    if (m_age < EASE_IN_SECONDS) {
        const float t = m_age / EASE_IN_SECONDS;
        // Falls quickly, then levels off: halfway in, t = 0.5 gives a depth of 0.75 and a rate of
        // 0.475.
        return 1.0f - (1.0f - t) * (1.0f - t);
    }
    if (m_age < EASE_IN_SECONDS + HOLD_SECONDS) return 1.0f;
    const float t = (m_age - EASE_IN_SECONDS - HOLD_SECONDS) / EASE_OUT_SECONDS;
    return 1.0f - t * t;
}

float SlowMotion::Rate() const { return 1.0f - (1.0f - LOWEST_RATE) * Depth(); }
