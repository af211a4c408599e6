// Button: a Selectable that reports a click, a press that came up over the same button while it was
// interactable. Screens connect their actions to OnClick.
#pragma once
#include "engine/base/signal.h"
#include "engine/ui/selectable.h"

class Button final : public Selectable {
public:
    Signal<>& OnClick() { return m_onClick; }
    void OnPointerClick(const PointerEventData& event) override;

private:
    Signal<> m_onClick;
};
