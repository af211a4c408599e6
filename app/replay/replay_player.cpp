/*
 * Plays the event list and the frame-time runs back through two cursors that only move forward.
 * BeforeFrame has to be called once for each new frame: it looks one past the application's frame
 * count, brings the event cursor there and uses up one frame of the current time run. PollInput
 * then starts from the same cursor once the count has gone up, so both rely on events sorted by
 * frame.
 */
#include "app/replay/replay_player.h"

#include "engine/base/display.h"
#include "engine/base/utc_clock.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"

ReplayPlayer::ReplayPlayer(Application& app, const Replay& replay)
    : m_app(app), m_replay(replay), m_width(replay.displayWidth), m_height(replay.displayHeight), m_watch(app.GetScene()) {}

bool ReplayPlayer::Done() const { return static_cast<int64_t>(m_app.FrameCount()) >= m_replay.battle.lastFrame; }

void ReplayPlayer::Apply(const ReplayEvent& event) {
    switch (event.kind) {
        case ReplayEventKind::Pointer: Input::Instance().Queue(event.pointer); break;
        case ReplayEventKind::BackKey: Input::Instance().QueueBackKey(); break;
        case ReplayEventKind::Pause: m_app.SetInBackground(true); break;
        case ReplayEventKind::Resume: m_app.SetInBackground(false); break;
        case ReplayEventKind::Clock: UtcClock::Override(event.epoch); break;
        case ReplayEventKind::Display:
            m_width = event.width;
            m_height = event.height;
            Display::SetSize(m_width, m_height);
            break;
    }
}

float ReplayPlayer::BeforeFrame() {
    const int64_t frame = static_cast<int64_t>(m_app.FrameCount()) + 1;
    const auto& events = m_replay.events;
    while (m_frameEvents < events.size() && events[m_frameEvents].frame < frame) ++m_frameEvents;
    for (size_t i = m_frameEvents; i < events.size() && events[i].frame == frame; ++i) {
        if (events[i].slot == ReplaySlot::BeforeFrame) Apply(events[i]);
    }
    if (m_run >= m_replay.frameTimes.size()) return m_replay.fixedStep;
    const float seconds = m_replay.frameTimes[m_run].seconds;
    // Counting comes before the test, so a run has to hold at least one frame. With runs of 3
    // frames at 0.016 and 1 at 0.033, three calls give 0.016, the fourth gives 0.033, and later
    // ones get fixedStep.
    if (++m_runFramesUsed == m_replay.frameTimes[m_run].frames) {
        ++m_run;
        m_runFramesUsed = 0;
    }
    return seconds;
}

void ReplayPlayer::PollInput() {
    const int64_t frame = static_cast<int64_t>(m_app.FrameCount());
    // Live input is dropped before the recorded events are queued; the other way round they would
    // go with it.
    Input::Instance().DropQueued();
    Display::SetSize(m_width, m_height);
    const auto& events = m_replay.events;
    for (size_t i = m_frameEvents; i < events.size() && events[i].frame == frame; ++i) {
        if (events[i].slot == ReplaySlot::InPoll) Apply(events[i]);
    }
}

void ReplayPlayer::LayoutAndRender() {
    const std::optional<BattleRecord> ended = m_watch.AfterFrame(static_cast<int64_t>(m_app.FrameCount()));
    if (ended && ended->lastFrame == m_replay.battle.lastFrame) m_played = ended;
}
