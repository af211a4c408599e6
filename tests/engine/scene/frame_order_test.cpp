/*
 * Pins down the order of work inside one application tick, how many fixed steps a tick takes, and
 * how lifecycle notices reach components. A recording system and a recording component write to
 * the same journal, so engine stages and component hooks appear in one sequence. The journal is
 * cleared between phases to leave out what an earlier tick wrote.
 */
#include <gtest/gtest.h>

#include "engine/scene/application.h"
#include "tests/engine/scene/recorder.h"

namespace {

// Stands in for input, physics, navigation and rendering: each stage just notes that it was
// called. It keeps a reference, so the journal must outlive it.
class RecordingSystem final : public EngineSystem {
public:
    explicit RecordingSystem(Journal& journal) : m_journal(journal) {}
    void PollInput() override { m_journal.push_back("PollInput"); }
    void StepPhysics(float) override { m_journal.push_back("StepPhysics"); }
    void DispatchPhysicsEvents() override { m_journal.push_back("PhysicsEvents"); }
    void StepNavigation(float) override { m_journal.push_back("StepNavigation"); }
    void LayoutAndRender() override { m_journal.push_back("Render"); }

private:
    Journal& m_journal;
};

class Frame final : public Component {
public:
    explicit Frame(Journal& journal) : m_journal(journal) {}
    void Start() override { StartRoutine(Tick()); }
    void FixedUpdate() override { m_journal.push_back("FixedUpdate"); }
    void Update() override { m_journal.push_back("Update"); }
    void LateUpdate() override {
        // Logged before the Destroy call, so the doomed object's last hooks can be seen to follow
        // LateUpdate.
        m_journal.push_back("LateUpdate");
        if (m_doomed) Destroy(m_doomed.Get());
    }
    Routine Tick() {
        for (;;) {
            // Waits before it logs, so the frame that starts the routine leaves no entry, and each
            // later frame leaves one.
            co_await NextFrame();
            m_journal.push_back("Routine");
        }
    }
    // Null until the test sets it, so the first tick destroys nothing.
    Ref<GameObject> m_doomed;

private:
    Journal& m_journal;
};

}  // namespace

TEST(FrameOrder, OneTickRunsEveryStepInOrder) {
    Journal journal;
    Scene scene;
    // The fixed step equals the tick below, so one tick yields exactly one FixedUpdate and one
    // physics step.
    scene.Clock().SetFixedDeltaTime(0.02f);
    Application app(scene);
    RecordingSystem system(journal);
    app.AddSystem(system);
    GameObject* object = scene.CreateGameObject("frame");
    Frame* frame = object->AddComponent<Frame>(journal);
    GameObject* doomed = scene.CreateGameObject("doomed");
    doomed->AddComponent<Recorder>(journal, "doomed");

    app.Tick(0.02f);   // Start runs this frame; the routine first resumes next frame
    journal.clear();
    frame->m_doomed = doomed;
    app.Tick(0.02f);
    const Journal expected{"PollInput", "FixedUpdate", "StepPhysics", "PhysicsEvents", "StepNavigation",
                           "Update", "Routine", "LateUpdate", "doomed.OnDisable", "doomed.OnDestroy", "Render"};
    Journal withoutDoomedUpdates;
    for (const std::string& entry : journal) {
        // rfind with position 0 tests for a prefix. The doomed recorder's ordinary updates are
        // dropped and just its OnDisable and OnDestroy kept, since those two show where the
        // destroy flush falls: after LateUpdate and before Render.
        if (entry.rfind("doomed.", 0) != 0 || entry == "doomed.OnDisable" || entry == "doomed.OnDestroy") {
            withoutDoomedUpdates.push_back(entry);
        }
    }
    EXPECT_EQ(withoutDoomedUpdates, expected);
}

TEST(FrameOrder, FixedStepsFollowTheAccumulatorUpToTheCap) {
    Journal journal;
    Scene scene;
    scene.Clock().SetFixedDeltaTime(0.02f);
    Application app(scene);
    RecordingSystem system(journal);
    app.AddSystem(system);
    // Reads the journal afresh at each call, so clearing the journal restarts the count.
    auto steps = [&] { return std::count(journal.begin(), journal.end(), "StepPhysics"); };

    app.Tick(1.0f / 60.0f);
    EXPECT_EQ(steps(), 0) << "less than one fixed step has built up";
    // 1/60 s is about 0.0167, short of 0.02; two make 0.0333, which pays for one step and leaves
    // 0.0133.
    app.Tick(1.0f / 60.0f);
    EXPECT_EQ(steps(), 1);
    journal.clear();
    app.Tick(0.3f);   // would be 15 steps; the cap is 8
    EXPECT_EQ(steps(), Application::MAX_FIXED_STEPS);
    journal.clear();
    // The 8 steps used 0.16 s of about 0.313. Had the rest been carried over, this tiny tick would
    // run 7 more.
    app.Tick(0.001f);
    EXPECT_EQ(steps(), 0) << "the backlog past the cap is dropped, not carried";

    scene.Clock().SetTimeScale(0.0f);
    journal.clear();
    // At normal speed these ticks would bring about ten steps.
    for (int i = 0; i < 10; ++i) app.Tick(0.02f);
    EXPECT_EQ(steps(), 0) << "a frozen game takes no physics steps";
}

TEST(FrameOrder, LifecycleNoticesReachComponents) {
    struct Listener final : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    Scene scene;
    Application app(scene);
    Listener* listener = scene.CreateGameObject("l")->AddComponent<Listener>();
    int saves = 0;
    // The signal is static and outlives the test, while the handler captures a local by reference;
    // it must be disconnected before the test returns.
    auto token = Application::SaveRequested().Connect([&] { ++saves; });
    app.SetInBackground(true);
    // Repeating the same state sends no second notice, and neither does the second Quit below.
    app.SetInBackground(true);
    app.SetInBackground(false);
    app.Save();
    app.Quit();
    app.Quit();
    Application::SaveRequested().Disconnect(token);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    // One save from the whole sequence: going to the background and quitting raise no request of
    // their own.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(app.QuitRequested());
}
