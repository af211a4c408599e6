/*
 * Links the pop-up layer to the rest of the game: it makes the information template available,
 * reports live pop-ups to the driver, and passes on back-key presses, which each shown pop-up
 * listens for.
 */
#include "core/ui/core_ui.h"

#include "core/ui/pop_up_info.h"
#include "core/ui/ui_notices.h"
#include "engine/input/input.h"

namespace QVCore {

void CoreUI::Awake() {
    PopUpInfo::RegisterTemplate();
    m_stateToken = Automation::AddStateSection(
        [](nlohmann::json& state) { state["popups"] = PopUpBase::ActivePopupNames(); });
}

void CoreUI::OnDestroy() {
    Automation::RemoveStateSection(m_stateToken);
    BaseBehaviour::OnDestroy();
}

void CoreUI::Update() {
    if (Input::Instance().BackKeyPressed()) UiNotices::SystemBackKey().Send();
}

PopUpInfo* CoreUI::ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText) {
    PopUpInfo* popup = PopUpBase::ShowPopup<PopUpInfo>(PopUpInfo::TEMPLATE_PATH, std::move(closedCallback));
    // Null when the pop-up could not be made; the caller then gets that null too.
    if (popup) popup->SetBodyText(overrideBodyText);
    return popup;
}

}  // namespace QVCore
