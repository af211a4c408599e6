// GameClock: the game's sense of time for one frame. Game time is scaled by the time scale (0
// freezes it, as a pause does); real time is not. In headless runs every frame is the same fixed
// length, so "real" time there means the sum of unscaled frame times, not the wall clock: that is
// what keeps a seeded run repeatable. During a fixed step DeltaTime() reads the fixed step.
#pragma once
#include <cstdint>

class GameClock {
public:
    static constexpr float DEFAULT_FIXED_STEP = 0.02f;
    static constexpr float MAX_FRAME_TIME = 1.0f / 3.0f;   // a hitch never runs more than this

    // The clock of the scene that is running; a spare one when none is.
    static GameClock& Current();
    static void SetCurrent(GameClock* clock);

    void BeginFrame(float unscaledDeltaTime);
    void BeginFixedStep();
    void EndFixedStep();

    float DeltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float FixedDeltaTime() const { return m_fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds) { m_fixedDeltaTime = seconds; }
    double Time() const { return m_inFixedStep ? m_fixedTime : m_time; }
    double UnscaledTime() const { return m_unscaledTime; }
    double FixedTime() const { return m_fixedTime; }
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    uint64_t FrameCount() const { return m_frameCount; }
    bool InFixedStep() const { return m_inFixedStep; }

private:
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_fixedDeltaTime = DEFAULT_FIXED_STEP;
    float m_timeScale = 1.0f;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    double m_fixedTime = 0.0;
    uint64_t m_frameCount = 0;
    bool m_inFixedStep = false;
};

// Short reads of the current clock, for gameplay code.
namespace Time {
inline float DeltaTime() { return GameClock::Current().DeltaTime(); }
inline float UnscaledDeltaTime() { return GameClock::Current().UnscaledDeltaTime(); }
inline float FixedDeltaTime() { return GameClock::Current().FixedDeltaTime(); }
inline float GameTime() { return static_cast<float>(GameClock::Current().Time()); }
inline float RealTime() { return static_cast<float>(GameClock::Current().UnscaledTime()); }
inline float TimeScale() { return GameClock::Current().TimeScale(); }
inline void SetTimeScale(float scale) { GameClock::Current().SetTimeScale(scale); }
inline uint64_t FrameCount() { return GameClock::Current().FrameCount(); }
}  // namespace Time
