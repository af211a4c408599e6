// UiSystem: the UI's place in the frame. At input time it lays the canvases out and routes the
// pointer (after the input system has applied the frame's events, before any Update); at render
// time it lays them out again, with this frame's changes, and hands the overlay to the renderer.
// It also answers the driver: `press` finds visible controls by object name, and the state gains
// a `controls` section with every control's name, visibility, interactable switch and screen
// rectangle in pixels (origin bottom-left; zero for a control that is not visible). Visible means
// the player could press it now: shown, on the screen and not sliding (RectTransform::Pressable).
#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/drive/automation.h"
#include "engine/render/overlay.h"
#include "engine/scene/engine_system.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"

class Scene;

class UiSystem final : public EngineSystem {
public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void PollInput() override;
    void LayoutAndRender() override;
    // Behind a renderer that draws nothing (a headless run) the overlay is neither built nor
    // handed over; the layout still runs, for the pointer, the game and the driver.
    void SetDrawn(bool drawn) { m_drawn = drawn; }

    const UiLayout& Layout() const { return m_layout; }
    const OverlayDrawData& DrawData() const { return m_draw; }
    std::optional<ScreenRect> FindVisibleControl(std::string_view name);
    void FillControls(nlohmann::json& state);

private:
    void BuildOverlay();

    Scene& m_scene;
    UiLayout m_layout;
    UiPointerRouter m_router;
    OverlayDrawData m_draw;
    Automation::Token m_stateToken = 0;
    bool m_drawn = true;
};
