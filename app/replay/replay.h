// Replay: one battle as it was played, in the form the game can play again. A battle is never
// cut out of its session: survivors, ragdolls and the physics world's history carry over from
// one stage to the next, so a stage cannot be rebuilt from the saved values alone. A replay
// therefore holds what the process started from (the build, the random generator's state, the
// saved values, the screen size and the wall clock) and every outside input from the first frame
// to the battle's last (each frame's time, each pointer event with its frame, the back key, each
// pause and resume, each clock change), and says which frames are the battle. Purchases and
// strokes are pointer events as the game received them, so they take the same path when played.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/input/input.h"

// Where in a frame an input took effect: before the frame began (the driver, the bot) or while
// the frame polled its inputs (the window's events).
enum class ReplaySlot : uint8_t { BeforeFrame, InPoll };

enum class ReplayEventKind : uint8_t { Pointer, BackKey, Pause, Resume, Clock, Display };

struct ReplayEvent {
    int64_t frame = 0;   // the frame it belongs to (1 is the first frame)
    ReplayEventKind kind = ReplayEventKind::Pointer;
    ReplaySlot slot = ReplaySlot::InPoll;
    PointerEvent pointer;   // Pointer
    int64_t epoch = 0;      // Clock: the wall clock's new reading, in seconds
    int width = 0;          // Display
    int height = 0;

    bool operator==(const ReplayEvent&) const = default;
};

// A run of frames that all took the same time.
struct FrameTimeRun {
    uint32_t frames = 0;
    float seconds = 0.0f;

    bool operator==(const FrameTimeRun&) const = default;
};

// How a battle ended, and the figures that show whether a playback ended the same way.
struct BattleRecord {
    int level = 0;                // zero-based, as saved
    int stage = 0;
    int64_t firstFrame = 0;       // the first frame after the previous battle ended (1 at the start)
    int64_t lastFrame = 0;        // the frame in which the outcome came
    std::string outcome;          // "cleared", "failed" or "level_complete"
    int survivors = 0;
    int64_t coinsPaid = 0;        // into the bank during the battle
    int64_t coinsSpent = 0;       // on upgrades during the battle
    uint64_t checksum = 0;        // of the soldiers' final positions and health

    bool operator==(const BattleRecord&) const = default;
};

struct Replay {
    std::string build;                          // the version that recorded it
    std::array<uint32_t, 4> randomState{};      // the shared generator at the start
    float fixedStep = 0.0f;                     // the simulation's fixed step
    bool startedBeforeFirstFrame = false;       // the run started the game before its first frame (--drive)
    int displayWidth = 0;
    int displayHeight = 0;
    int64_t startEpoch = 0;                     // the wall clock at the start, in seconds
    std::string prefs;                          // the saved values at the start (prefs.json text)
    std::vector<FrameTimeRun> frameTimes;       // frames 1 .. battle.lastFrame
    std::vector<ReplayEvent> events;            // in frame order
    BattleRecord battle;

    bool operator==(const Replay&) const = default;
};
