#include "app/replay/replay_recorder.h"

#include "app/replay/replay_shelf.h"
#include "engine/base/display.h"
#include "engine/base/log.h"
#include "engine/base/utc_clock.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"

ReplayRecorder::ReplayRecorder(Application& app, ReplayShelf& shelf, Replay start)
    : m_app(app), m_shelf(shelf), m_tape(std::move(start)), m_watch(app.GetScene()) {
    m_tape.displayWidth = m_width = Display::Width();
    m_tape.displayHeight = m_height = Display::Height();
    m_tape.startEpoch = UtcClock::NowSeconds();
    m_clockOverrides = UtcClock::OverrideCount();
    m_lastPolled = static_cast<int64_t>(app.FrameCount());
    m_pauseToken = Application::Paused().Connect([this](bool paused) { OnPaused(paused); });
}

ReplayRecorder::~ReplayRecorder() { Application::Paused().Disconnect(m_pauseToken); }

void ReplayRecorder::Add(ReplayEvent event) { m_tape.events.push_back(std::move(event)); }

void ReplayRecorder::CatchClock(ReplaySlot slot, int64_t frame) {
    if (UtcClock::OverrideCount() == m_clockOverrides) return;
    m_clockOverrides = UtcClock::OverrideCount();
    ReplayEvent event;
    event.frame = frame;
    event.kind = ReplayEventKind::Clock;
    event.slot = slot;
    event.epoch = UtcClock::OverriddenEpoch();
    Add(event);
}

void ReplayRecorder::OnPaused(bool paused) {
    if (m_full) return;
    // Between frames (the driver) the pause belongs before the next frame; inside a frame (the
    // window's events, which poll before this system) it belongs to that frame's poll.
    const int64_t now = static_cast<int64_t>(m_app.FrameCount());
    const bool inPoll = now > m_lastPolled;
    ReplayEvent event;
    event.frame = inPoll ? now : now + 1;
    event.slot = inPoll ? ReplaySlot::InPoll : ReplaySlot::BeforeFrame;
    CatchClock(ReplaySlot::BeforeFrame, event.frame);
    if (!UtcClock::IsOverridden()) {
        // Going away stamps the wall clock and coming back measures the time away from the stamp;
        // a playback has no time away and runs its clock on game time, so both moments are kept.
        ReplayEvent clock = event;
        clock.kind = ReplayEventKind::Clock;
        clock.epoch = UtcClock::NowSeconds();
        Add(clock);
    }
    event.kind = paused ? ReplayEventKind::Pause : ReplayEventKind::Resume;
    Add(event);
}

void ReplayRecorder::PollInput() {
    if (m_full) return;
    const int64_t frame = static_cast<int64_t>(m_app.FrameCount());
    // A driven run starts the game before its first frame; a playback must do the same.
    if (frame == 1) m_tape.startedBeforeFirstFrame = !m_app.GetScene().StartsPending();
    m_lastPolled = frame;
    CatchClock(ReplaySlot::BeforeFrame, frame);
    const float seconds = m_app.GetScene().Clock().UnscaledDeltaTime();
    if (m_tape.frameTimes.empty() || m_tape.frameTimes.back().seconds != seconds || m_tape.frameTimes.back().frames == UINT32_MAX) {
        m_tape.frameTimes.push_back({0, seconds});
    }
    ++m_tape.frameTimes.back().frames;
    if (++m_frames > MAX_FRAMES) {
        Log::Info("replays: this session has run for over an hour; its next battles are not kept");
        m_full = true;
        m_tape = Replay();
        return;
    }
    if (Display::Width() != m_width || Display::Height() != m_height) {
        m_width = Display::Width();
        m_height = Display::Height();
        ReplayEvent event;
        event.frame = frame;
        event.kind = ReplayEventKind::Display;
        event.width = m_width;
        event.height = m_height;
        Add(event);
    }
    const Input& input = Input::Instance();
    for (const PointerEvent& pointer : input.Queued()) {
        ReplayEvent event;
        event.frame = frame;
        event.pointer = pointer;
        Add(event);
    }
    if (input.BackKeyQueued()) {
        ReplayEvent event;
        event.frame = frame;
        event.kind = ReplayEventKind::BackKey;
        Add(event);
    }
}

void ReplayRecorder::LayoutAndRender() {
    if (m_full) return;
    std::optional<BattleRecord> ended = m_watch.AfterFrame(static_cast<int64_t>(m_app.FrameCount()));
    if (!ended) return;
    Replay battle = m_tape;
    battle.battle = *ended;
    m_shelf.Keep(std::move(battle));
}
