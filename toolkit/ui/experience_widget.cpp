/*
 * Mirrors the experience manager in a bar and two captions. Signals set the target in m_value,
 * while an endless routine moves m_followValue toward it and redraws the bar. A level-up goes
 * through SetUp, which rereads the manager and places the bar without easing.
 */
#include "toolkit/ui/experience_widget.h"

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "toolkit/gameplay/progression/experience_manager.h"

namespace QVGameplay {
namespace {

// The engine's float tolerance for "the same value".
bool Approximately(float a, float b) {
    // The tolerance scales with the larger value, about 5e-7 at 0.5, and a tiny floor lets two
    // zeros pass the strict comparison.
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.17549435e-38f * 8.0f);
}

}  // namespace

ExperienceWidget::ExperienceWidget(Wiring wiring, std::string prefix, std::string suffix, int valueInterpSpeed,
                                   float valueDelay, float stepValue)
    : m_progressImage(wiring.progressImage),
      m_levelText(wiring.levelText),
      m_nextLevelText(wiring.nextLevelText),
      m_prefix(std::move(prefix)),
      m_suffix(std::move(suffix)),
      m_valueInterpSpeed(valueInterpSpeed),
      m_valueDelay(valueDelay),
      m_stepValue(stepValue) {}

void ExperienceWidget::Awake() {
    m_xpToken = ExperienceManager::XPChanged.Connect([this](float value) { SetValue(value, true); });
    m_levelToken = ExperienceManager::LevelUp.Connect([this](int, int) { SetUp(); });
    SetUp();
    StartRoutine(Run());
}

void ExperienceWidget::OnDestroy() {
    ExperienceManager::XPChanged.Disconnect(m_xpToken);
    ExperienceManager::LevelUp.Disconnect(m_levelToken);
}

void ExperienceWidget::SetUp() {
    const ExperienceManager* xp = ExperienceManager::Instance();
    const int level = xp ? xp->Level() : 0;
    // Levels count from zero inside, so level 0 is captioned 1 and the next 2. The spaces stay
    // even when prefix or suffix is empty.
    if (Text* label = m_levelText.Get()) label->SetText(m_prefix + " " + std::to_string(level + 1) + " " + m_suffix);
    if (Text* label = m_nextLevelText.Get()) label->SetText(m_prefix + " " + std::to_string(level + 2) + " " + m_suffix);
    SetValue(xp ? xp->CurrentXPNormalized() : 0.0f, false);
}

void ExperienceWidget::SetValue(float newValue, bool animate) {
    if (!animate) {
        m_followValue = newValue;
    } else if (newValue != m_value) {
        // A new target in mid-count first completes the old one, so easing starts from the
        // previous target.
        m_followValue = m_value;
    }
    m_value = newValue;
    Redraw();
}

void ExperienceWidget::Step() {
    const float distance = m_value - m_followValue;
    // A falling value gives a negative distance, which is below the smallest step and so snaps:
    // from 0.9 to 0.1 takes one step.
    if (Approximately(m_followValue, m_value) || distance < m_stepValue) {
        m_followValue = m_value;
    } else {
        float step = distance / static_cast<float>(m_valueInterpSpeed);
        // With speed 4 and smallest step 0.02, a distance of 0.4 moves 0.1, while 0.05 would move
        // 0.0125 and is raised to 0.02. This cannot overshoot, as the distance is at least
        // m_stepValue here.
        if (step < m_stepValue) step = m_stepValue;
        m_followValue += step;
    }
    Redraw();
}

void ExperienceWidget::Redraw() {
    if (Image* bar = m_progressImage.Get()) bar->SetFillAmount(m_followValue);
}

Routine ExperienceWidget::Run() {
    for (;;) {
        Step();
        co_await Seconds(m_valueDelay);
    }
}

}  // namespace QVGameplay
