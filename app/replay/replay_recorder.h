// ReplayRecorder: records the session as it is played, and hands each battle to the shelf when
// it ends. As a system it sits just before the input system, so that in each frame's poll it sees
// every pointer event and back key about to be applied, whoever queued them (the window, the
// driver, the bot), and the frame's time. Pauses and resumes come from the application's notice,
// clock changes from the wall clock's override count. It only reads: recording never changes the
// battle. Each kept battle holds the session so far, so a session longer than MAX_FRAMES keeps
// no more battles (said once in the log): the copy handed over at a battle's end stays a small
// part of a frame, and a file stays well inside the shelf.
#pragma once
#include <cstdint>

#include "app/replay/battle_watch.h"
#include "app/replay/replay.h"
#include "engine/scene/engine_system.h"

class Application;
class ReplayShelf;

class ReplayRecorder final : public EngineSystem {
public:
    // start: what the process started from (build, random state, fixed step, saved values).
    static constexpr int64_t MAX_FRAMES = 60 * 60 * 60;   // an hour at 60 frames a second

    ReplayRecorder(Application& app, ReplayShelf& shelf, Replay start);
    ~ReplayRecorder() override;

    void PollInput() override;
    void LayoutAndRender() override;

private:
    void OnPaused(bool paused);
    void CatchClock(ReplaySlot slot, int64_t frame);
    void Add(ReplayEvent event);

    Application& m_app;
    ReplayShelf& m_shelf;
    Replay m_tape;
    BattleWatch m_watch;
    uint64_t m_pauseToken = 0;
    int64_t m_lastPolled = 0;
    uint64_t m_clockOverrides = 0;
    int m_width = 0;
    int m_height = 0;
    int64_t m_frames = 0;
    bool m_full = false;
};
