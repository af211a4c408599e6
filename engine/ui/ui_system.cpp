/*
 * Connects the scene's controls to pointer input, the overlay renderer and the automation hooks.
 * Each entry point that reads rectangles reruns the one shared layout first, so routing, drawing
 * and queries follow the scene as it stands at that moment. Drawing refills a single reused
 * buffer, and each graphic adds its own mesh in the layout's draw order. The constructor hands out
 * callbacks that capture this object, and the destructor withdraws them.
 */
#include "engine/ui/ui_system.h"

#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_receiver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_mesh.h"

UiSystem::UiSystem(Scene& scene) : m_scene(scene) {
    Selectable::RegisterTags();
    UiInput::Reset();
    Automation::SetControlFinder([this](std::string_view name) { return FindVisibleControl(name); });
    m_stateToken = Automation::AddStateSection([this](nlohmann::json& state) { FillControls(state); });
}

UiSystem::~UiSystem() {
    // Both hooks hold a pointer to this object, so they must go before it does; a later query
    // would otherwise call into a destroyed system.
    Automation::RemoveStateSection(m_stateToken);
    Automation::SetControlFinder(nullptr);
}

void UiSystem::PollInput() {
    m_layout.Run();
    m_router.Route(m_layout, Input::Instance());
}

void UiSystem::LayoutAndRender() {
    m_layout.Run();
    if (!m_drawn) return;
    BuildOverlay();
    Overlay::Submit(m_draw);
}

void UiSystem::BuildOverlay() {
    m_draw.Clear();
    UiMesh mesh(m_draw, UiAtlas::Instance());
    for (const UiLayout::Entry& entry : m_layout.DrawOrder()) {
        if (!entry.rect->Visible()) continue;
        const UiPlacement placement{entry.rect->ScreenRect(), entry.rect->PixelsPerUnit(), entry.rect->EffectiveAlpha(),
                                    entry.canvasScale};
        entry.graphic->Populate(mesh, placement);
    }
}

namespace {
// A control the player could press now: switched on, laid out on an active canvas, not faded out,
// on the screen and not sliding (see RectTransform).
bool IsVisible(const PointerReceiver& control) {
    const RectTransform* rect = control.GetComponent<RectTransform>();
    // The rect test also guards the callers: once this returns true, the control's RectTransform
    // may be used without another null check.
    return control.IsActiveAndEnabled() && rect && rect->Pressable();
}

ScreenRect ToScreenRect(const UiRect& r) { return {r.x, r.y, r.w, r.h}; }
}  // namespace

std::optional<ScreenRect> UiSystem::FindVisibleControl(std::string_view name) {
    m_layout.Run();
    for (PointerReceiver* control : m_scene.FindObjectsOfType<PointerReceiver>()) {
        // Names need not be unique: a hidden control with the wanted name is passed over, and the
        // first visible one found answers.
        if (control->GetGameObject().Name() != name || !IsVisible(*control)) continue;
        // Pressed at the middle of what shows, which for a control at the edge is not its middle.
        return ToScreenRect(control->GetComponent<RectTransform>()->OnScreenPart());
    }
    return std::nullopt;
}

void UiSystem::FillControls(nlohmann::json& state) {
    m_layout.Run();
    nlohmann::json controls = nlohmann::json::array();
    for (PointerReceiver* control : m_scene.FindObjectsOfType<PointerReceiver>(true)) {
        const RectTransform* rect = control->GetComponent<RectTransform>();
        const bool visible = IsVisible(*control);
        // rect may be null for a control that is not visible, so it is read only after the check.
        // This is the full rectangle, unlike FindVisibleControl, which gives the part on the
        // screen.
        const ScreenRect r = visible ? ToScreenRect(rect->ScreenRect()) : ScreenRect{};
        controls.push_back({{"name", control->GetGameObject().Name()},
                            {"visible", visible},
                            {"interactable", control->IsInteractable()},
                            {"rect", {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}}}});
    }
    state["controls"] = std::move(controls);
}
