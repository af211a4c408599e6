// TouchArea: a screen rectangle that tells whoever listens when it is pressed and released. The
// listeners and the "pressed" flag are shared by every touch area, so a press on any of them
// reaches every listener, in the order they registered.
//
// A press whose release never reaches its area (the area was switched off by a screen transition
// while the finger was down) would leave the listeners waiting for an UP for ever. A touch area
// marked to work in screen transitions ends such a press at the next release anywhere on the
// screen, once; then it behaves like any other touch area.
#pragma once
#include <cstdint>

#include "engine/base/signal.h"
#include "engine/ui/pointer_receiver.h"

namespace QVGameplay {

class TouchArea final : public PointerReceiver {
public:
    enum class PressType : int32_t { DOWN = 0, UP = 1 };
    using InputEvent = Signal<PressType>;

    explicit TouchArea(bool workInScreenTransition = false) : m_workInScreenTransition(workInScreenTransition) {}

    // The shared listener list. Connect returns the token that Disconnect takes, so each listener
    // removes exactly its own registration.
    static InputEvent& Input();
    static void SendInputEvent(PressType press);
    static bool Pressed() { return s_pressed; }
    static void ResetPressed() { s_pressed = false; }   // a fresh scene (tests)

    bool WorkInScreenTransition() const { return m_workInScreenTransition; }
    void SetWorkInScreenTransition(bool work) { m_workInScreenTransition = work; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void Update() override;

private:
    bool m_workInScreenTransition;
    static inline bool s_pressed = false;
};

}  // namespace QVGameplay
