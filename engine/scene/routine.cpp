/*
 * Runs coroutines as tasks that a scheduler resumes frame by frame. Start takes over the coroutine
 * and runs it to its first wait; the wait object notes in the shared RoutineTask which coroutine
 * to resume (leaf) and on what condition. ResumeAll then tests each task with Ready and passes it
 * to Run. Ended or stopped tasks lose their coroutine in Finish at once, but their entries stay in
 * the list until Compact.
 */
#include "engine/scene/routine.h"

#include <cstdlib>

#include "engine/base/game_clock.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"

namespace {
RoutineScheduler* s_running = nullptr;
}  // namespace

// --- Routine -------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The coroutine held so far is destroyed first, as this object is its owner.
        if (m_handle) m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

// The awaited routine inherits the task, so its own waits move that task's leaf down to it.
// Returning its handle starts it at once in place of the parent, which is resumed through
// continuation.
std::coroutine_handle<> Routine::await_suspend(HandleType parent) noexcept {
    m_handle.promise().task = parent.promise().task;
    m_handle.promise().continuation = parent;
    return m_handle;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(HandleType finished) noexcept {
    promise_type& promise = finished.promise();
    // An awaited routine hands control back to its awaiter. Only the root has no continuation, so
    // only its end marks the task done; its frame stays suspended until Finish destroys it.
    if (promise.continuation) return promise.continuation;
    if (promise.task) promise.task->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("a routine threw an exception; routines must not throw");
    std::abort();
}

// --- waits ---------------------------------------------------------------------------------

void RoutineTask::Suspend(std::coroutine_handle<> at, RoutineWait kind) {
    leaf = at;
    wait = kind;
}

namespace {
// Waits are only ever reached from inside RoutineScheduler::Run, so there is always a scheduler.
const GameClock& ClockOf(RoutineTask*) { return RoutineScheduler::Current()->Clock(); }
}  // namespace

void NextFrame::await_suspend(Routine::HandleType h) const noexcept {
    RoutineTask* task = h.promise().task;
    task->Suspend(h, RoutineWait::NextFrame);
    task->frame = ClockOf(task).FrameCount();
}

void Seconds::await_suspend(Routine::HandleType h) const noexcept {
    RoutineTask* task = h.promise().task;
    const GameClock& clock = ClockOf(task);
    task->Suspend(h, RoutineWait::GameSeconds);
    task->frame = clock.FrameCount();
    // With game time at 10.0, Seconds(0.5f) sets until to 10.5; the recorded frame still forces a
    // wait of at least one frame.
    task->until = clock.Time() + seconds;
}

void RealSeconds::await_suspend(Routine::HandleType h) const noexcept {
    RoutineTask* task = h.promise().task;
    const GameClock& clock = ClockOf(task);
    task->Suspend(h, RoutineWait::RealSeconds);
    task->frame = clock.FrameCount();
    task->until = clock.UnscaledTime() + seconds;
}

void Until::await_suspend(Routine::HandleType h) noexcept {
    RoutineTask* task = h.promise().task;
    task->Suspend(h, RoutineWait::Until);
    task->frame = ClockOf(task).FrameCount();
    // The test moves into the task, where Ready calls it once per pass until it returns true.
    task->test = std::move(test);
}

// --- handles and the scheduler ----------------------------------------------------------------

bool RoutineHandle::IsRunning() const { return m_scheduler && m_id != 0 && m_scheduler->IsRunning(m_id); }

RoutineScheduler* RoutineScheduler::Current() { return s_running; }

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : m_tasks) {
        // Destroying the root is enough: a Routine being awaited as a temporary lives in its
        // awaiter's frame and is destroyed with it.
        if (task->root) task->root.destroy();
    }
}

// Ids begin at 1, so the 0 of a default handle matches no task. The routine runs before this
// returns, so a routine without waits has already ended and its handle reports not running.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::HandleType handle = routine.Release();
    if (!handle) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = ++m_nextId;
    task->owner = owner;
    task->root = handle;
    task->leaf = handle;
    handle.promise().task = task.get();
    RoutineTask* raw = task.get();
    m_tasks.push_back(std::move(task));
    m_byId[raw->id] = raw;
    if (owner) ++owner->m_routineCount;
    Run(*raw);
    return RoutineHandle(this, raw->id);
}

void RoutineScheduler::Run(RoutineTask& task) {
    // A running routine may start another, which nests a second Run inside this one; the outer
    // scheduler is put back so that later waits find the right clock.
    RoutineScheduler* outer = s_running;
    s_running = this;
    task.running = true;
    task.wait = RoutineWait::None;
    task.leaf.resume();
    task.running = false;
    s_running = outer;
    // The coroutine is destroyed only here, after resume has returned, because a frame must not be
    // destroyed while it is executing.
    if (task.done || task.stopped) Finish(task);
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    auto it = m_byId.find(id);
    return it != m_byId.end() && !it->second->done && !it->second->stopped;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto it = m_byId.find(handle.Id());
    if (it == m_byId.end()) return;
    RoutineTask& task = *it->second;
    task.stopped = true;
    if (!task.running) Finish(task);   // a routine stopping itself ends when it next suspends
}

void RoutineScheduler::StopAll(Component* owner) {
    // The count spares a walk over all tasks for components that have no routines.
    if (!owner || owner->m_routineCount == 0) return;
    for (auto& task : m_tasks) {
        if (task->owner == owner && task->root) {
            task->stopped = true;
            if (!task->running) Finish(*task);
        }
    }
}

void RoutineScheduler::Finish(RoutineTask& task) {
    // An empty root marks a finished task, so a second call changes nothing and the owner's count
    // drops once per task.
    if (!task.root) return;
    task.root.destroy();
    task.root = {};
    task.leaf = {};
    task.test = nullptr;
    m_byId.erase(task.id);
    if (task.owner) --task.owner->m_routineCount;
    m_needsCompact = true;
}

bool RoutineScheduler::Ready(const RoutineTask& task) const {
    // A wait begun in frame 120 is ready in 121 at the earliest, even Seconds(0) or a test that
    // already holds.
    if (m_clock.FrameCount() <= task.frame) return false;
    switch (task.wait) {
        case RoutineWait::NextFrame: return true;
        case RoutineWait::GameSeconds: return m_clock.Time() >= task.until;
        case RoutineWait::RealSeconds: return m_clock.UnscaledTime() >= task.until;
        case RoutineWait::Until: return task.test && task.test();
        case RoutineWait::None: return false;
    }
    return false;
}

void RoutineScheduler::ResumeAll() {
    // Routines started during this pass are appended and first resume next frame.
    const size_t count = m_tasks.size();
    // Running a task may append to m_tasks and move its storage, but the tasks are held by
    // pointer, so the reference stays valid. Entries are removed only after the loop.
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *m_tasks[i];
        if (!task.root || !Ready(task)) continue;
        Run(task);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!m_needsCompact) return;
    std::erase_if(m_tasks, [](const std::unique_ptr<RoutineTask>& t) { return !t->root; });
    m_needsCompact = false;
}
