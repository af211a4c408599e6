/*
 * Advances game and real time once a frame, and fixed time once a step between BeginFixedStep and
 * EndFixedStep.
 */
#include "engine/base/game_clock.h"

#include <algorithm>

namespace {
GameClock s_spare;
GameClock* s_current = nullptr;
}  // namespace

GameClock& GameClock::Current() { return s_current ? *s_current : s_spare; }
// Not owned: clear it before the clock is destroyed.
void GameClock::SetCurrent(GameClock* clock) { s_current = clock; }

void GameClock::BeginFrame(float unscaledDeltaTime) {
    // Clamped before scaling: 0.5 s at scale 0.5 adds about 0.167.
    m_unscaledDeltaTime = std::clamp(unscaledDeltaTime, 0.0f, MAX_FRAME_TIME);
    m_deltaTime = m_unscaledDeltaTime * m_timeScale;
    m_time += m_deltaTime;
    m_unscaledTime += m_unscaledDeltaTime;
    ++m_frameCount;
}

void GameClock::BeginFixedStep() {
    m_inFixedStep = true;
    m_fixedTime += m_fixedDeltaTime;
}

void GameClock::EndFixedStep() { m_inFixedStep = false; }
