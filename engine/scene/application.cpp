/*
 * Runs the frame for a scene and a list of systems it does not own. Tick first decides whether
 * simulation is due, then passes control in a fixed order between the systems' slots and the
 * scene's update phases, ending with the draw. Pause and quit notices go to the scene's components
 * first and then to the static signals, which all instances share.
 */
#include "engine/scene/application.h"

#include <algorithm>

#include "engine/scene/slow_motion.h"

namespace {
Application* s_current = nullptr;
}  // namespace

// Instances nest like a stack: each remembers the one before it and restores it on destruction, so
// they must be destroyed in reverse order of creation.
Application::Application(Scene& scene) : m_scene(scene), m_previous(s_current) { s_current = this; }
Application::~Application() { s_current = m_previous; }

Application* Application::Current() { return s_current; }

Signal<bool>& Application::Paused() {
    static Signal<bool> s_signal;
    return s_signal;
}

Signal<>& Application::Quitting() {
    static Signal<> s_signal;
    return s_signal;
}

Signal<>& Application::SaveRequested() {
    static Signal<> s_signal;
    return s_signal;
}

void Application::AddSystem(EngineSystem& system) { m_systems.push_back(&system); }
void Application::RemoveSystem(EngineSystem& system) { std::erase(m_systems, &system); }

void Application::Tick(float unscaledDeltaTime) {
    GameClock& clock = m_scene.Clock();
    // A slowed moment: the frame is run only once the rate adds up to a whole one; until then
    // only the picture moves on. At rate 1 the credit is exactly 1 every time.
    const float rate = SlowMotion::Instance().Advance(unscaledDeltaTime);
    m_presentedDeltaTime = rate * unscaledDeltaTime * clock.TimeScale();
    // At a steady rate of 0.25 the credit reaches 1 on the fourth Tick: three Ticks only draw,
    // then one frame runs with its full, unslowed delta.
    m_slowCredit += rate;
    if (m_slowCredit < 1.0f) {
        for (EngineSystem* system : m_systems) system->LayoutAndRender();
        return;
    }
    m_slowCredit -= 1.0f;
    clock.BeginFrame(unscaledDeltaTime);

    for (EngineSystem* system : m_systems) system->PollInput();

    // The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves
    // 0.01 for the next.
    m_accumulator += clock.DeltaTime();
    const float step = clock.FixedDeltaTime();
    int steps = 0;
    // Without the check for a positive step, a step of 0 would run up to the cap every frame.
    while (step > 0.0f && m_accumulator >= step && steps < MAX_FIXED_STEPS) {
        m_accumulator -= step;
        ++steps;
        clock.BeginFixedStep();
        m_scene.RunFixedUpdate();
        // Separate loops let every system finish its physics before any contact is dispatched, and
        // all dispatching finish before navigation moves.
        for (EngineSystem* system : m_systems) system->StepPhysics(step);
        for (EngineSystem* system : m_systems) system->DispatchPhysicsEvents();
        for (EngineSystem* system : m_systems) system->StepNavigation(step);
        clock.EndFixedStep();
    }
    // After a long hitch, drop what the cap could not catch up rather than spiral.
    if (steps == MAX_FIXED_STEPS && m_accumulator >= step) m_accumulator = 0.0;

    m_scene.RunUpdate();
    m_scene.RunRoutines();
    m_scene.RunLateUpdate();
    // Comes before rendering, so objects destroyed during this frame are flushed before the
    // picture is drawn.
    m_scene.FlushDestroyQueue();

    for (EngineSystem* system : m_systems) system->LayoutAndRender();
}

void Application::SetInBackground(bool background) {
    if (m_inBackground == background) return;
    m_inBackground = background;
    m_scene.BroadcastApplicationPause(background);
    Paused().Send(background);
}

void Application::Quit() {
    if (m_quit) return;
    // Set before the broadcast, so a handler that calls Quit again returns at once.
    m_quit = true;
    m_scene.BroadcastApplicationQuit();
    Quitting().Send();
}

void Application::Save() { SaveRequested().Send(); }
