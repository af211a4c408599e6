/*
 * Folds the events queued since the last frame into the pointer and back-key state that gameplay
 * reads.
 */
#include "engine/input/input.h"

Input& Input::Instance() {
    static Input s_input;
    return s_input;
}

void Input::Queue(const PointerEvent& event) { m_queue.push_back(event); }
void Input::QueueBackKey() { m_backQueued = true; }

void Input::ApplyQueued() {
    // These last one frame, while m_held and m_position carry over. Down and Up in one batch set
    // both flags and leave m_held false.
    m_wentDown = false;
    m_cameUp = false;
    m_back = m_backQueued;
    m_backQueued = false;
    for (const PointerEvent& event : m_queue) {
        if (event.finger != 0 && !m_multiTouch) continue;
        m_position = event.position;
        switch (event.phase) {
            case PointerPhase::Down:
                m_held = true;
                m_wentDown = true;
                break;
            case PointerPhase::Up:
                m_held = false;
                m_cameUp = true;
                break;
            case PointerPhase::Move: break;
        }
    }
    m_queue.clear();
}

void Input::DropQueued() {
    m_queue.clear();
    m_backQueued = false;
}

// Also empties the queue and turns multi-touch off.
void Input::Reset() { *this = Input(); }
