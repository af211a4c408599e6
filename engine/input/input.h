// Input: the primary pointer (mouse, first finger, or the automation driver's finger) and the back
// key, as gameplay reads them during one frame. Every source queues events; the input system
// applies them at the start of the frame, so a press queued between frames is seen by the next one.
// Screen positions are in pixels with the origin at the bottom-left and y up.
#pragma once
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/engine_system.h"

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    Vec2 position{0.0f};
    int finger = 0;   // 0 is the mouse or the first finger

    bool operator==(const PointerEvent&) const = default;
};

class Input {
public:
    static Input& Instance();

    void Queue(const PointerEvent& event);
    void QueueBackKey();
    void ApplyQueued();          // start of frame: fold the queued events into this frame's state
    // What waits for the next ApplyQueued: a replay records it, and a playback drops it for its own.
    const std::vector<PointerEvent>& Queued() const { return m_queue; }
    bool BackKeyQueued() const { return m_backQueued; }
    void DropQueued();

    Vec2 PointerPosition() const { return m_position; }
    bool PointerHeld() const { return m_held; }
    bool PointerWentDown() const { return m_wentDown; }   // during this frame
    bool PointerCameUp() const { return m_cameUp; }       // during this frame
    bool BackKeyPressed() const { return m_back; }

    // Off (the default): only the first finger drives the pointer; other fingers are ignored.
    void SetMultiTouch(bool enabled) { m_multiTouch = enabled; }
    bool MultiTouch() const { return m_multiTouch; }

    void Reset();   // forget everything (tests, scene reload)

private:
    std::vector<PointerEvent> m_queue;
    bool m_backQueued = false;
    Vec2 m_position{0.0f};
    bool m_held = false;
    bool m_wentDown = false;
    bool m_cameUp = false;
    bool m_back = false;
    bool m_multiTouch = false;
};

// Applies the queued input at the start of every frame; add it after the systems that queue.
class InputSystem final : public EngineSystem {
public:
    void PollInput() override { Input::Instance().ApplyQueued(); }
};
