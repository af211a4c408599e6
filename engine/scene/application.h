// Application: the frame, written down once. Window and headless runs both call Tick:
//   1. poll input, then lifecycle events (background, foreground, quit)
//   2. fixed steps from an accumulator (at most 8 a frame): FixedUpdate, the physics step, that
//      step's contact and trigger events, then the navigation crowd
//   3. Update   4. routines   5. LateUpdate   6. the destroy queue   7. UI layout and render
// In a slowed moment (SlowMotion) some Ticks only draw (step 7): the simulation's frames stay the same.
// Lifecycle notices (background, foreground, quit, save) reach the components' OnApplicationPause
// and OnApplicationQuit hooks and the static signals below, whoever raised them: the window, a
// signal, or the automation driver.
#pragma once
#include <vector>

#include "engine/base/signal.h"
#include "engine/scene/engine_system.h"
#include "engine/scene/scene.h"

class Application {
public:
    static constexpr int MAX_FIXED_STEPS = 8;

    explicit Application(Scene& scene);
    ~Application();

    static Application* Current();

    void AddSystem(EngineSystem& system);   // slots are called in the order systems were added
    void RemoveSystem(EngineSystem& system);
    void Tick(float unscaledDeltaTime);

    Scene& GetScene() { return m_scene; }
    uint64_t FrameCount() const { return m_scene.Clock().FrameCount(); }
    // Game seconds the picture of this Tick moves on by: the frame's, or less in a slowed moment
    // (see SlowMotion), also for a Tick that only draws.
    float PresentedDeltaTime() const { return m_presentedDeltaTime; }

    void SetInBackground(bool background);     // raises the pause notice when it changes
    bool InBackground() const { return m_inBackground; }
    void Quit();                               // raises the quit notice once
    bool QuitRequested() const { return m_quit; }
    void Save();                               // an explicit save of everything saved

    static Signal<bool>& Paused();    // true going to the background, false coming back
    static Signal<>& Quitting();
    static Signal<>& SaveRequested();

private:
    Scene& m_scene;
    std::vector<EngineSystem*> m_systems;
    double m_accumulator = 0.0;
    float m_slowCredit = 0.0f;
    float m_presentedDeltaTime = 0.0f;
    bool m_inBackground = false;
    bool m_quit = false;
    Application* m_previous;
};
