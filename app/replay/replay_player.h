// ReplayPlayer: feeds a recorded session back to the game, each input at the frame and in the
// slot it came in, each frame with its recorded time. It sits where the recorder sat (just before
// the input system) and drops whatever live input was queued, so a mouse over the window cannot
// change the battle, and holds the screen size to the recorded one (the UI lays out by it, and a
// press lands where it landed), whatever size the window is given. After each frame it asks a BattleWatch how the battle stands, and at the
// recording's last frame it has the battle's record to set beside the recorded one.
#pragma once
#include <cstdint>
#include <optional>

#include "app/replay/battle_watch.h"
#include "app/replay/replay.h"
#include "engine/scene/engine_system.h"

class Application;

class ReplayPlayer final : public EngineSystem {
public:
    ReplayPlayer(Application& app, const Replay& replay);

    bool Done() const;
    // Gives the inputs that came between the last frame and the next; answers the next's time.
    float BeforeFrame();

    void PollInput() override;
    void LayoutAndRender() override;

    // The battle as this playback ended it: none when no battle ended at the recorded frame.
    const std::optional<BattleRecord>& Played() const { return m_played; }

private:
    void Apply(const ReplayEvent& event);

    Application& m_app;
    const Replay& m_replay;
    size_t m_frameEvents = 0;    // the first event of the frame about to be played (or playing)
    size_t m_run = 0;            // the frame-time run of the frame about to be played
    uint32_t m_runFramesUsed = 0;   // of that run, by the frames played so far
    int m_width;                 // the screen as the recording has it at this frame
    int m_height;
    BattleWatch m_watch;
    std::optional<BattleRecord> m_played;
};
