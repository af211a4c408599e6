// SlowMotion: a moment drawn slowly (a stage's last kill, the castle's burst). The rate eases from
// 1 down to LOWEST_RATE and back within TOTAL_SECONDS of real time. The game is never stepped with
// a shorter frame for it: Application::Tick runs the frame it was given only once the rate has
// added up to a whole frame, and in between it only draws (the particles and the camera's push-in
// keep moving at the slowed rate). So the simulation sees the very same frames as without it and
// a battle ends as it would have; a slowed moment only adds frames that draw.
//
// Only a run that draws switches it on; in a headless run Play does nothing.
#pragma once

class SlowMotion {
public:
    static constexpr float LOWEST_RATE = 0.3f;
    static constexpr float EASE_IN_SECONDS = 0.15f;    // down to the lowest rate
    static constexpr float HOLD_SECONDS = 0.35f;
    static constexpr float EASE_OUT_SECONDS = 0.5f;    // back to full speed
    static constexpr float TOTAL_SECONDS = EASE_IN_SECONDS + HOLD_SECONDS + EASE_OUT_SECONDS;

    static SlowMotion& Instance();

    void SetEnabled(bool enabled);   // off ends a slowed moment at once
    bool Enabled() const { return m_enabled; }

    void Play();
    bool Playing() const { return m_age < TOTAL_SECONDS; }
    // Moves on by a frame of real time and gives that frame's rate (1 when nothing plays).
    float Advance(float realSeconds);
    float Rate() const;
    // 0 at full speed, 1 at the lowest rate: how far into the slowed moment the picture is.
    float Depth() const;

private:
    bool m_enabled = false;
    float m_age = TOTAL_SECONDS;
};
