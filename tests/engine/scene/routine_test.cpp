/*
 * Runs coroutine routines on a component through whole frames and checks when they resume, how
 * they end, and that whatever their waits capture is released once. A test starts a routine with
 * StartRoutine, steps time with RunFrame, then reads a log, a counter, the handle or a
 * shared_ptr's use count. StartRoutine runs the body at once up to its first wait, so expectations
 * placed before the first RunFrame already concern executed code. RunFrame advances the clock
 * before it runs routines and flushes destroyed objects last, and several expected counts depend
 * on that order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/engine/scene/recorder.h"

namespace {

class Stepper final : public Component {
public:
    std::vector<std::string> log;

    // The two waits cut the body into three pieces: one runs inside StartRoutine, the others in
    // the next two frames, and the routine ends with the last piece.
    Routine Frames() {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("frame 1");
        co_await NextFrame();
        log.push_back("frame 2");
    }
    Routine GameWait(float seconds) {
        co_await Seconds(seconds);
        log.push_back("game");
    }
    Routine RealWait(float seconds) {
        co_await RealSeconds(seconds);
        log.push_back("real");
    }
    Routine Child() {
        log.push_back("child start");
        co_await NextFrame();
        log.push_back("child end");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent after child");
    }
    // Counts before it waits, so starting it adds one tick and each later resume adds one more.
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    // StopAllRoutines is called from inside the running body, which still carries on to its next
    // co_await; the line after that wait shows whether the stop took hold.
    Routine StopsItself() {
        ++ticks;
        StopAllRoutines();
        co_await NextFrame();
        log.push_back("must not run");
    }
    // The object is gone once its Destroy takes effect, so what it counted is read from here.
    void OnDestroy() override {
        if (ticksAtDestroy) *ticksAtDestroy = ticks;
    }
    int ticks = 0;
    // Optional: null unless a test wants the final count. The int it points to must outlive this
    // component, since OnDestroy writes through it.
    int* ticksAtDestroy = nullptr;
};

// The members initialise in declaration order, each from the one before it, so scene, object and
// stepper must stay in this order.
struct RoutineFixture : testing::Test {
    Scene scene;
    GameObject* object = scene.CreateGameObject("o");
    Stepper* stepper = object->AddComponent<Stepper>();
};

}  // namespace

using RoutineTest = RoutineFixture;

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenOncePerFrame) {
    RoutineHandle h = stepper->StartRoutine(stepper->Frames());
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h.IsRunning());
    RunFrame(scene);
    EXPECT_EQ(stepper->log.back(), "frame 1");
    RunFrame(scene);
    EXPECT_EQ(stepper->log.back(), "frame 2");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, GameTimeFreezesAtTimeScaleZeroButRealTimeDoesNot) {
    stepper->StartRoutine(stepper->GameWait(0.5f));
    stepper->StartRoutine(stepper->RealWait(0.5f));
    scene.Clock().SetTimeScale(0.0f);
    for (int i = 0; i < 40; ++i) RunFrame(scene, 0.02f);   // 0.8 s of real time
    // At time scale zero the game wait gains nothing in any of the 40 frames, while the real wait
    // passes its 0.5 s after about 25 of them.
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"real"}));
    scene.Clock().SetTimeScale(1.0f);
    for (int i = 0; i < 24; ++i) RunFrame(scene, 0.02f);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"real"})) << "0.48 s of game time is not yet 0.5";
    // Two frames instead of one: 25 additions of 0.02f may land a rounding error short of 0.5, and
    // the 26th is clearly past it.
    RunFrame(scene, 0.02f);
    RunFrame(scene, 0.02f);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsAFrame) {
    stepper->StartRoutine(stepper->GameWait(0.0f));
    EXPECT_TRUE(stepper->log.empty());
    RunFrame(scene);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"game"}));
}

TEST_F(RoutineTest, AwaitingARoutineResumesTheParentWhenTheChildEnds) {
    stepper->StartRoutine(stepper->Parent());
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"child start"}));
    RunFrame(scene);
    // The child's end and the parent's next line both appear after a single RunFrame, so handing
    // control back to the parent costs no extra frame.
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"child start", "child end", "parent after child"}));
}

TEST_F(RoutineTest, StoppedOneByOneOrAllAtOnce) {
    RoutineHandle a = stepper->StartRoutine(stepper->Forever());
    stepper->StartRoutine(stepper->Forever());
    RunFrame(scene);
    // Each of the two routines ticks once when started and once in the frame, giving 4. With the
    // first one stopped, the next frame adds only one, giving 5.
    EXPECT_EQ(stepper->ticks, 4);
    stepper->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    RunFrame(scene);
    EXPECT_EQ(stepper->ticks, 5);
    stepper->StopAllRoutines();
    RunFrame(scene);
    EXPECT_EQ(stepper->ticks, 5);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    stepper->StartRoutine(stepper->StopsItself());
    RunFrame(scene);
    EXPECT_EQ(stepper->ticks, 1);
    EXPECT_TRUE(stepper->log.empty());
}

TEST_F(RoutineTest, NeverResumedAfterTheOwnerIsDestroyedOrDeactivated) {
    stepper->StartRoutine(stepper->Forever());
    object->SetActive(false);
    RunFrame(scene);
    EXPECT_EQ(stepper->ticks, 1) << "deactivating the object stops its routines";
    object->SetActive(true);
    stepper->StartRoutine(stepper->Forever());
    int ticksAtDestroy = -1;
    stepper->ticksAtDestroy = &ticksAtDestroy;
    scene.Destroy(object);
    RunFrame(scene);   // the routine still resumes in the frame of the Destroy call
    // One tick comes from the first routine's start, one from the second's start, and one from the
    // resume in this frame, because RunFrame runs routines before it flushes the destroy queue.
    EXPECT_EQ(ticksAtDestroy, 3);
    RunFrame(scene);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    LogCapture capture;
    object->SetActive(false);
    RoutineHandle h = stepper->StartRoutine(stepper->Forever());
    EXPECT_FALSE(h.IsRunning());
    // A refused routine does not even run the piece before its first wait, so the count stays at
    // zero.
    EXPECT_EQ(stepper->ticks, 0);
    EXPECT_TRUE(capture.ContainsError("cannot start"));
}

namespace {

// Routines whose waits hold captures that own memory: the shared flag counts its owners and the long
// string lives on the heap, so a capture released twice shows as a use count off by one or as a
// double free under AddressSanitizer.
class Waiter final : public Component {
public:
    Routine WaitOnNamedTest(std::shared_ptr<bool> ready, std::string label) {
        // The closure copies both values, so the coroutine frame owns the parameters and the named
        // closure side by side, and all of those copies must go when the wait ends.
        auto holds = [ready, label] { return *ready && !label.empty(); };
        co_await Until(holds);
        ++woken;
    }
    Routine WaitOnTemporaryTest(std::shared_ptr<bool> ready, std::string) {
        // The raw pointer stays valid across the wait because the ready parameter lives in the
        // coroutine frame. The unnamed string keeps the signature equal to the other routines', so
        // one member pointer type fits all three.
        const bool* flag = ready.get();
        co_await Until([flag] { return *flag; });
        ++woken;
    }
    // Ownership moves on into the awaited routine, so ending the outer one must also release what
    // the inner one holds. When the test holds, both bodies add to woken, hence the 2 in the
    // table.
    Routine WaitOnChild(std::shared_ptr<bool> ready, std::string label) {
        co_await WaitOnNamedTest(std::move(ready), std::move(label));
        ++woken;
    }
    int woken = 0;
};

enum class WaitEnd { Stopped, OwnerDeactivated, OwnerDestroyed, TestHolds };

}  // namespace

TEST(RoutineCaptures, AreReleasedOnceHoweverTheWaitEnds) {
    using Start = Routine (Waiter::*)(std::shared_ptr<bool>, std::string);
    struct Case {
        const char* why;
        Start start;
        WaitEnd end;
        int woken;   // when the test holds
    };
    const Case cases[] = {
        {"named test, stopped", &Waiter::WaitOnNamedTest, WaitEnd::Stopped, 0},
        {"named test, owner deactivated", &Waiter::WaitOnNamedTest, WaitEnd::OwnerDeactivated, 0},
        {"named test, owner destroyed", &Waiter::WaitOnNamedTest, WaitEnd::OwnerDestroyed, 0},
        {"named test, holds", &Waiter::WaitOnNamedTest, WaitEnd::TestHolds, 1},
        {"temporary test, stopped", &Waiter::WaitOnTemporaryTest, WaitEnd::Stopped, 0},
        {"temporary test, holds", &Waiter::WaitOnTemporaryTest, WaitEnd::TestHolds, 1},
        {"awaited routine, stopped", &Waiter::WaitOnChild, WaitEnd::Stopped, 0},
        {"awaited routine, owner destroyed", &Waiter::WaitOnChild, WaitEnd::OwnerDestroyed, 0},
        {"awaited routine, holds", &Waiter::WaitOnChild, WaitEnd::TestHolds, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Scene scene;
        GameObject* object = scene.CreateGameObject("o");
        Waiter* waiter = object->AddComponent<Waiter>();
        auto ready = std::make_shared<bool>(false);
        // ready is passed by copy, so the test keeps one owner of its own and can read the use
        // count after the routine is gone.
        RoutineHandle h = waiter->StartRoutine((waiter->*c.start)(ready, std::string(64, 'x')));
        RunFrame(scene);
        ASSERT_TRUE(h.IsRunning());
        // Shows that the waiting routine really holds a share; otherwise the final count of 1
        // would prove nothing.
        EXPECT_GT(ready.use_count(), 1);
        switch (c.end) {
            case WaitEnd::Stopped: waiter->StopRoutine(h); break;
            case WaitEnd::OwnerDeactivated: object->SetActive(false); break;
            case WaitEnd::OwnerDestroyed: scene.Destroy(object); break;
            case WaitEnd::TestHolds: *ready = true; break;
        }
        RunFrame(scene);
        EXPECT_FALSE(h.IsRunning());
        // After the destroying frame has flushed its queue the component no longer exists, so
        // woken can't be read. The handle and the shared flag are still usable.
        if (c.end != WaitEnd::OwnerDestroyed) {
            EXPECT_EQ(waiter->woken, c.woken);
        }
        EXPECT_EQ(ready.use_count(), 1);
    }
}
