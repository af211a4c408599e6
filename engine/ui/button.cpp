/*
 * Passes a pointer click to the connected listeners while the button is interactable.
 */
#include "engine/ui/button.h"

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) m_onClick.Send();
}
