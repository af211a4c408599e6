// CameraShake: a short tremble of the drawn view on heavy blows and bursts, and the small push-in
// of a slowed moment. The frame builder moves the view it hands the backend by Offset(), in the
// camera's own axes; the camera's transform never moves, so whatever reads the camera (the pencil's
// drawing plane, a coin's path to the counter) sees it where the game put it. Like the particles,
// it runs only while a renderer draws, and trembles by a pattern of its own, not the game's random
// numbers.
#pragma once
#include "engine/base/math.h"

class CameraShake {
public:
    static constexpr float HZ = 24.0f;

    static CameraShake& Instance();

    void SetEnabled(bool enabled);   // off stills it
    bool Enabled() const { return m_enabled; }

    // amplitude in world units across the view; a stronger kick takes over a weaker one.
    void Kick(float amplitude, float seconds);
    // Towards the view along the camera's forward, in world units (0: none).
    void SetPushIn(float distance) { m_pushIn = m_enabled ? distance : 0.0f; }
    void Advance(float realSeconds);

    Vec3 Offset() const;             // camera-local: x right, y up, z forward
    float Amplitude() const;

private:
    bool m_enabled = false;
    float m_amplitude = 0.0f;
    float m_duration = 0.0f;
    float m_age = 0.0f;
    float m_phase = 0.0f;
    float m_pushIn = 0.0f;
};
