/*
 * Wraps another system's calls in clock readings and adds the elapsed milliseconds to the current
 * frame's shared sums. Two probes measure the span between them through a start time they share.
 */
#include "app/phase_timing.h"

void TimedSystem::StepPhysics(float fixedStep) {
    const auto start = PhaseClock::Clock::now();
    m_inner.StepPhysics(fixedStep);
    m_clock.frame.physicsMs += PhaseClock::MsSince(start);
}

void TimedSystem::DispatchPhysicsEvents() {
    const auto start = PhaseClock::Clock::now();
    m_inner.DispatchPhysicsEvents();
    m_clock.frame.physicsMs += PhaseClock::MsSince(start);
}

void TimedSystem::StepNavigation(float fixedStep) {
    const auto start = PhaseClock::Clock::now();
    m_inner.StepNavigation(fixedStep);
    m_clock.frame.navMs += PhaseClock::MsSince(start);
}

// A frame without a fixed step starts its Update phase after input.
void UpdateProbe::PollInput() {
    if (m_end == End::Start) m_clock.updateStart = PhaseClock::Clock::now();
}

void UpdateProbe::StepNavigation(float) {
    // Each fixed step overwrites the start, so the span begins at the frame's last step.
    if (m_end == End::Start) m_clock.updateStart = PhaseClock::Clock::now();
}

void UpdateProbe::LayoutAndRender() {
    if (m_end == End::Finish) m_clock.frame.aiMs += PhaseClock::MsSince(m_clock.updateStart);
}
