// SettingsButton: put on a Button of any screen, it opens the settings pop-up when pressed. The
// pop-up brings its own canvas, so it is made at the scene's root, over every screen.
#pragma once
#include "core/base_behaviour.h"
#include "engine/base/signal.h"
#include "engine/scene/ref.h"

class Button;

namespace QVUserInterface {

class SettingsButton final : public QVCore::BaseBehaviour {
public:
    static constexpr const char* POPUP_SETTINGS_PATH = "Prefabs/Popups/PopUpSettings";   // PopUpSettings::TEMPLATE_PATH

    void Awake() override;
    void OnDestroy() override;

    void OnPress();

private:
    Ref<Button> m_button;
    Signal<>::Token m_clickToken = 0;
};

}  // namespace QVUserInterface
