/*
 * Runs one shared shake: Kick starts it, Advance ages it in real seconds and Offset turns what is
 * left into a displacement.
 */
#include "engine/render/camera_shake.h"

#include <cmath>

CameraShake& CameraShake::Instance() {
    static CameraShake s_shake;
    return s_shake;
}

void CameraShake::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) *this = CameraShake();
}

void CameraShake::Kick(float amplitude, float seconds) {
    // A kick weaker than what is left of the current shake is ignored; an equal or stronger one
    // replaces it and starts afresh.
    if (!m_enabled || seconds <= 0.0f || amplitude < Amplitude()) return;
    m_amplitude = amplitude;
    m_duration = seconds;
    m_age = 0.0f;
}

void CameraShake::Advance(float realSeconds) {
    if (m_duration <= 0.0f) return;
    m_age += realSeconds;
    m_phase += realSeconds * HZ * glm::two_pi<float>();
    if (m_age >= m_duration) m_amplitude = m_duration = m_age = 0.0f;
}

float CameraShake::Amplitude() const {
    if (m_duration <= 0.0f) return 0.0f;
    const float left = 1.0f - m_age / m_duration;
    // The fade is squared: halfway through, a quarter of the amplitude is left.
    return m_amplitude * left * left;
}

// Two sines at unrelated rates, so the tremble does not read as a swing to and fro.
Vec3 CameraShake::Offset() const {
    const float a = Amplitude();
    return Vec3(a * std::sin(m_phase), a * 0.7f * std::sin(m_phase * 1.37f + 1.1f), m_pushIn);
}
