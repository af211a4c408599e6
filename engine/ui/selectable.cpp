/*
 * Keeps a control's pressed and interactable state and shows it as a tint on the target graphic.
 * The pointer handlers and setters change the state and then call RefreshTint, which picks the
 * colour afresh from the switch, the canvas groups and the pressed flag.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/scene/tags_layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"

Signal<Selectable&>& Selectable::ControlPressed() {
    static Signal<Selectable&> signal;
    return signal;
}

void Selectable::RegisterTags() {
    Tags::Register(DONT_TRIGGER_AUTO_SOUND_TAG);
    Tags::Register(DONT_TRIGGER_HAPTIC_TAG);
}

void Selectable::Awake() {
    // A target chosen before Awake, even a null one, is kept.
    if (!m_targetChosen) m_target = GetComponent<Graphic>();
    RefreshTint();
}

void Selectable::OnDisable() {
    m_pressed = false;
    RefreshTint();
}

void Selectable::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) m_pressed = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    if (!m_interactable) return false;
    // The walk starts at the control's own object, so a group there counts too.
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
        if (group && !group->Interactable()) return false;
    }
    return true;
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    RefreshTint();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic goes back to white, or it would keep its last state's tint.
    if (Graphic* old = m_target.Get()) old->SetTint(Vec4(1.0f));
    m_target = graphic;
    m_targetChosen = true;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* target = m_target.Get();
    if (!target) return;
    if (!IsInteractable()) target->SetTint(m_colors.disabled);
    else target->SetTint(m_pressed ? m_colors.pressed : m_colors.normal);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    RefreshTint();
    UiInput::SetSelected(&GetGameObject());
    // Sent last, so listeners find the control already pressed and selected.
    ControlPressed().Send(*this);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Cleared without asking IsInteractable, so a control disabled during the press does not stay
    // pressed.
    m_pressed = false;
    RefreshTint();
}
