/*
 * Ties a Button's click signal to the opening of the settings pop-up: Awake subscribes and keeps
 * the token, and OnDestroy hands the token back.
 */
#include "toolkit/ui/settings_button.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "toolkit/ui/pop_up_settings.h"

namespace QVUserInterface {

void SettingsButton::Awake() {
    Button* button = GetComponent<Button>();
    if (!button) {
        Log::Error("SettingsButton on \"", GetGameObject().Name(), "\" has no Button to press");
        return;
    }
    m_button = button;
    m_clickToken = button->OnClick().Connect([this] { OnPress(); });
}

void SettingsButton::OnDestroy() {
    // The connected lambda captures this, so it has to leave the signal before the component is
    // gone. m_button stays unset when Awake found no Button.
    if (Button* button = m_button.Get()) button->OnClick().Disconnect(m_clickToken);
    BaseBehaviour::OnDestroy();
}

// A missing template is logged by the pop-up base and opens nothing.
void SettingsButton::OnPress() { QVCore::PopUpBase::ShowPopup<PopUpSettings>(POPUP_SETTINGS_PATH); }

}  // namespace QVUserInterface
