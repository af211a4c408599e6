/*
 * Turns pointer callbacks and a per-frame fallback into shared press events, updating the flag
 * before each send so that a listener reading Pressed() sees the new state.
 */
#include "toolkit/gameplay/touch_area.h"

#include "engine/input/input.h"

namespace QVGameplay {

TouchArea::InputEvent& TouchArea::Input() {
    static InputEvent s_input;
    return s_input;
}

void TouchArea::SendInputEvent(PressType press) { Input().Send(press); }

void TouchArea::OnPointerDown(const PointerEventData& event) {
    (void)event;
    s_pressed = true;
    SendInputEvent(PressType::DOWN);
}

void TouchArea::OnPointerUp(const PointerEventData& event) {
    (void)event;
    s_pressed = false;
    SendInputEvent(PressType::UP);
}

void TouchArea::Update() {
    if (!m_workInScreenTransition || !s_pressed || !::Input::Instance().PointerCameUp()) return;
    // Clearing the shared flag also keeps another marked area from ending the same press again.
    s_pressed = false;
    SendInputEvent(PressType::UP);
    m_workInScreenTransition = false;
}

}  // namespace QVGameplay
