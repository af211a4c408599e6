#include "toolkit/ui/settings_button.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"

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
    if (Button* button = m_button.Get()) button->OnClick().Disconnect(m_clickToken);
    BaseBehaviour::OnDestroy();
}

// A missing template is logged by the scene and opens nothing.
void SettingsButton::OnPress() { GetGameObject().GetScene().Instantiate(POPUP_SETTINGS_PATH); }

}  // namespace QVUserInterface
