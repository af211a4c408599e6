// Routines: timed sequences written as C++20 coroutines and owned by a component.
//
//     Routine Blink() { for (;;) { Flash(); co_await Seconds(0.5f); } }
//     m_blink = StartRoutine(Blink());
//
// A routine runs at once up to its first wait, then resumes at most once per frame, in the routine
// step of the frame (after Update, before LateUpdate). It waits one frame (NextFrame), seconds of
// game time (Seconds: frozen while the time scale is 0), seconds of real time (RealSeconds), until a
// test holds (Until), or for another routine to finish (co_await Other()). Every wait lasts at least
// until the next frame. A routine is destroyed, never resumed again, when it is stopped, when its
// owner is destroyed, or when its owner's object is deactivated.
//
// GCC 12 mishandles a lambda or a braced aggregate written as a temporary inside a co_await: it
// builds each capture or member in a hidden temporary of its own, copies it bit for bit into the
// object and destroys both, when the wait ends and when the routine is destroyed while waiting. A
// capture that owns something (a std::string, a std::shared_ptr, a std::function) is then released
// twice. So inside a co_await such temporaries hold only plain values, pointers, references, `this`
// and Refs; a test that owns memory is named first:
//
//     co_await Until([this] { return m_doorOpen; });   // fine: captures a pointer
//     auto spawned = [this, name = m_bossName] { return m_scene->Find(name) != nullptr; };
//     co_await Until(spawned);                          // the string capture lives in a named lambda
//
// Until refuses an owning temporary test at compile time. Arguments of an awaited routine cannot be
// checked: pass owning ones as variables or as values built by a constructor or a function, never as
// a lambda or a braced aggregate (`co_await Walk(path)`, not `co_await Walk(Leg{from, path})`).
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

class Component;
class GameClock;
struct RoutineTask;

class Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(HandleType finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as part of the awaiting one; the awaiter goes on when it ends.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(HandleType parent) noexcept;
    void await_resume() const noexcept {}

    HandleType Release() {
        HandleType h = m_handle;
        m_handle = {};
        return h;
    }

private:
    explicit Routine(HandleType handle) : m_handle(handle) {}
    HandleType m_handle;
};

enum class RoutineWait { None, NextFrame, GameSeconds, RealSeconds, Until };

struct RoutineTask {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    RoutineWait wait = RoutineWait::None;
    uint64_t frame = 0;
    double until = 0.0;
    std::function<bool()> test;
    bool done = false;
    bool stopped = false;
    bool running = false;

    void Suspend(std::coroutine_handle<> at, RoutineWait kind);
};

// The wait objects. Each one records what the routine waits for in its task.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const noexcept;
    void await_resume() const noexcept {}
};

struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const noexcept;
    void await_resume() const noexcept {}
};

struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const noexcept;
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> test;

    template <class Test>
        requires std::is_invocable_r_v<bool, Test&>
    explicit Until(Test&& t) : test(std::forward<Test>(t)) {
        static_assert(std::is_lvalue_reference_v<Test> || std::is_trivially_copyable_v<std::remove_cvref_t<Test>>,
                      "Until: a test written as a temporary may capture only plain values, pointers, "
                      "references, this and Refs (GCC 12 releases owning captures in a co_await twice); "
                      "name the test first: auto test = [...] { ... }; co_await Until(test);");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) noexcept;
    void await_resume() const noexcept {}
};

class RoutineScheduler;

class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    uint64_t Id() const { return m_id; }

private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineScheduler* scheduler, uint64_t id) : m_scheduler(scheduler), m_id(id) {}
    RoutineScheduler* m_scheduler = nullptr;
    uint64_t m_id = 0;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameClock& clock) : m_clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component* owner);
    bool IsRunning(uint64_t id) const;
    void ResumeAll();          // the routine step of the frame
    size_t Count() const { return m_tasks.size(); }

    const GameClock& Clock() const { return m_clock; }
    static RoutineScheduler* Current();   // the scheduler whose routine is running now

private:
    void Run(RoutineTask& task);
    bool Ready(const RoutineTask& task) const;
    void Finish(RoutineTask& task);
    void Compact();

    const GameClock& m_clock;
    std::vector<std::unique_ptr<RoutineTask>> m_tasks;
    std::unordered_map<uint64_t, RoutineTask*> m_byId;
    uint64_t m_nextId = 0;
    bool m_needsCompact = false;
};
