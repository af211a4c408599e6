// UiInput: what the UI did with the pointer this frame, for code that reads the pointer itself (the
// pencil must not draw a stroke from a press that landed on a button). The UI system routes the
// pointer at the start of each frame, before any Update, so these answers hold for the whole frame.
#pragma once
#include "engine/base/math.h"
#include "engine/scene/ref.h"

class GameObject;
class Input;
class PointerReceiver;
class UiLayout;

namespace UiInput {
bool PointerOverUi();      // the pointer is over a raycast target
bool PointerTakenByUi();   // the press in progress (or ending this frame) began on a raycast target
GameObject* SelectedObject();   // the control pressed last, while it exists
void SetSelected(GameObject* object);
void Reset();
}  // namespace UiInput

// Delivers the pointer's down and up to the receivers under it; the UI system owns one.
class UiPointerRouter {
public:
    void Route(const UiLayout& layout, const Input& input);

private:
    Ref<PointerReceiver> m_pressed;
    Vec2 m_pressPosition{0.0f};
};
