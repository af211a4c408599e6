// PhaseTiming: the benchmark's stopwatch on the frame. A TimedSystem stands in the application's
// list for a real system and times its slots (physics: step and events; navigation: the crowd);
// two UpdateProbes, one at each end of the list, bracket the Update, routine and LateUpdate phase,
// where the soldiers think. Only a --bench run adds them, so a normal run pays nothing.
#pragma once
#include <chrono>

#include "engine/scene/engine_system.h"

struct PhaseTimes {
    double physicsMs = 0.0;
    double navMs = 0.0;
    double aiMs = 0.0;
};

class PhaseClock {
public:
    using Clock = std::chrono::steady_clock;
    static double MsSince(Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    PhaseTimes frame;   // the current frame's sums; the runner reads and clears them
    Clock::time_point updateStart;
};

class TimedSystem final : public EngineSystem {
public:
    TimedSystem(EngineSystem& inner, PhaseClock& clock) : m_inner(inner), m_clock(clock) {}
    void PollInput() override { m_inner.PollInput(); }
    void StepPhysics(float fixedStep) override;
    void DispatchPhysicsEvents() override;
    void StepNavigation(float fixedStep) override;
    void LayoutAndRender() override { m_inner.LayoutAndRender(); }

private:
    EngineSystem& m_inner;
    PhaseClock& m_clock;
};

// Added last, it notes the end of the fixed steps; added first, the start of layout.
class UpdateProbe final : public EngineSystem {
public:
    enum class End { Start, Finish };
    UpdateProbe(End end, PhaseClock& clock) : m_end(end), m_clock(clock) {}
    void PollInput() override;
    void StepNavigation(float fixedStep) override;
    void LayoutAndRender() override;

private:
    End m_end;
    PhaseClock& m_clock;
};
