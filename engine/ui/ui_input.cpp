/*
 * Routes the pointer to UI receivers and records what it touched for code outside the UI. Route
 * finds the receiver under the pointer, updates the shared flags, then handles a press before a
 * release, so a tap that begins and ends in one frame still clicks. It reads the layout's draw
 * list, so it must follow UiLayout::Run in the same frame.
 */
#include "engine/ui/ui_input.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_receiver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace {
bool s_over = false;
bool s_taken = false;
Ref<GameObject> s_selected;

// A press on a sliding panel lands on it (nothing beneath hears it) but presses nothing.
PointerReceiver* ReceiverAt(const UiLayout& layout, Vec2 point, bool& hitUi) {
    Graphic* hit = layout.Raycast(point);
    hitUi = hit != nullptr;
    if (!hit) return nullptr;
    // Climbs from the hit graphic to the nearest enabled receiver, so a press on a child reaches
    // its control. If that receiver's rectangle is not pressable the search ends there, and no
    // ancestor gets the press in its place.
    for (Transform* t = &hit->GetTransform(); t; t = t->Parent()) {
        for (PointerReceiver* receiver : t->GetGameObject().GetComponents<PointerReceiver>()) {
            if (!receiver->IsActiveAndEnabled()) continue;
            const RectTransform* rect = receiver->GetComponent<RectTransform>();
            return !rect || rect->Pressable() ? receiver : nullptr;
        }
    }
    return nullptr;
}
}  // namespace

namespace UiInput {
bool PointerOverUi() { return s_over; }
bool PointerTakenByUi() { return s_taken; }
GameObject* SelectedObject() { return s_selected.Get(); }
void SetSelected(GameObject* object) { s_selected = object; }
void Reset() {
    s_over = false;
    s_taken = false;
    s_selected = nullptr;
}
}  // namespace UiInput

void UiPointerRouter::Route(const UiLayout& layout, const Input& input) {
    const Vec2 point = input.PointerPosition();
    bool overUi = false;
    PointerReceiver* under = ReceiverAt(layout, point, overUi);
    s_over = overUi;
    // Kept through the frame of the release, so code that acts on the release can still see where
    // the press began.
    if (!input.PointerHeld() && !input.PointerCameUp()) s_taken = false;

    if (input.PointerWentDown()) {
        s_taken = overUi;
        m_pressPosition = point;
        m_pressed = under;
        if (under) under->OnPointerDown({point, point});
    }
    if (input.PointerCameUp()) {
        PointerReceiver* pressed = m_pressed.Get();
        m_pressed = nullptr;
        if (pressed && pressed->IsActiveAndEnabled()) {
            const PointerEventData event{point, m_pressPosition};
            pressed->OnPointerUp(event);
            // A click needs the release over the receiver that was pressed; after sliding off, it
            // hears only the up.
            if (under == pressed) pressed->OnPointerClick(event);
        }
    }
}
