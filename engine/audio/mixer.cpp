/*
 * Moves the group volumes in a straight line from where they stood to a snapshot's targets, one
 * Advance at a time. A positive duration marks a glide in progress, and setting it to zero ends
 * one.
 */
#include "engine/audio/mixer.h"

#include <algorithm>

const char* MixerGroupName(MixerGroup group) {
    switch (group) {
        case MixerGroup::Master: return "master";
        case MixerGroup::Music: return "music";
        case MixerGroup::Sfx: return "sfx";
    }
    return "?";
}

float Mixer::Gain(MixerGroup group) const {
    const float master = Volume(MixerGroup::Master);
    // With master at 0.5 and music at 0.4, music reaches the speaker at 0.2.
    return group == MixerGroup::Master ? master : master * Volume(group);
}

void Mixer::TransitionTo(const MixerSnapshot& snapshot, float seconds, AudioTime time) {
    m_snapshot = snapshot.name;
    m_to = snapshot.volumes;
    for (float& v : m_to) v = std::clamp(v, 0.0f, 1.0f);
    if (seconds <= 0.0f) {
        m_volumes = m_to;
        m_duration = 0.0f;
        return;
    }
    m_from = m_volumes;
    m_duration = seconds;
    m_elapsed = 0.0f;
    m_time = time;
}

bool Mixer::Advance(float gameDelta, float realDelta) {
    if (m_duration <= 0.0f) return false;
    const float delta = m_time == AudioTime::Game ? gameDelta : realDelta;
    // A paused game clock gives no delta, so the glide holds its place and no gains are
    // re-applied.
    if (delta <= 0.0f) return false;
    m_elapsed += delta;
    // Gliding from 1.0 to 0.2 over 2 s, t is 0.25 after 0.5 s and the volume is 0.8.
    const float t = std::min(m_elapsed / m_duration, 1.0f);
    for (size_t i = 0; i < m_volumes.size(); ++i) m_volumes[i] = m_from[i] + (m_to[i] - m_from[i]) * t;
    if (t >= 1.0f) {
        m_volumes = m_to;
        m_duration = 0.0f;
    }
    return true;
}
