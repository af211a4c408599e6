// PointerReceiver: a UI component that hears the pointer. A press goes to the receiver on the
// top-most raycast target under the pointer or, when that object has none, on its nearest ancestor
// that has one (so a button's caption presses the button). The release goes to the receiver the
// press went to, wherever the pointer is by then; a click follows it when the pointer came up over
// the same receiver. Other engine and toolkit pieces (the drawing area's touch area, for one)
// derive from it.
#pragma once
#include "engine/base/math.h"
#include "engine/scene/component.h"

struct PointerEventData {
    Vec2 position{0.0f};        // pixels, origin bottom-left
    Vec2 pressPosition{0.0f};   // where the press began
};

class PointerReceiver : public Component {
public:
    virtual void OnPointerDown(const PointerEventData& event) { (void)event; }
    virtual void OnPointerUp(const PointerEventData& event) { (void)event; }
    virtual void OnPointerClick(const PointerEventData& event) { (void)event; }
    virtual bool IsInteractable() const { return true; }
};
