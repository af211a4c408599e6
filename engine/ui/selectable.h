// Selectable: the base of every control. It has an interactable switch (a canvas group above can
// switch a whole panel off too), tints its target graphic by state (normal, pressed, disabled) and,
// on every press down while interactable, raises the one global ControlPressed notice that the
// audio and haptics managers listen to for the click and the selection pulse; a control opts out of
// those with the tags below. The control pressed last is the UI's selected object.
#pragma once
#include "engine/base/signal.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_receiver.h"

struct ColorBlock {
    Vec4 normal{1.0f};
    Vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public PointerReceiver {
public:
    static constexpr const char* DONT_TRIGGER_AUTO_SOUND_TAG = "DontTriggerAutoButtonSound";
    static constexpr const char* DONT_TRIGGER_HAPTIC_TAG = "DontTriggerHaptic";

    static Signal<Selectable&>& ControlPressed();
    static void RegisterTags();

    void Awake() override;
    void OnDisable() override;

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const override;   // the switch and every canvas group above
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);
    Graphic* TargetGraphic() const { return m_target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    bool IsPressed() const { return m_pressed; }
    void RefreshTint();   // the UI system calls it each layout, so group changes show at once

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

private:
    Ref<Graphic> m_target;
    ColorBlock m_colors;
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_targetChosen = false;
};
