/*
 * Links the upgrade manager's offline check to a pop-up on screen. The presenter opens the
 * registered template and passes time and rate to Configure, which works out and shows the amount;
 * the continue button then pays it and closes. The shared showing flag rises in Awake and falls on
 * payment or destruction.
 */
#include "toolkit/gameplay/progression/offline_earnings_pop_up.h"

#include "engine/drive/automation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "toolkit/gameplay/economy/offline_earnings.h"

namespace QVGameplay {
namespace {

class PopUpPresenter final : public OfflineEarningsPresenter {
public:
    bool IsShowing() const override { return OfflineEarningsPopUp::IsShowing(); }
    void Show(int secondsAway, float earningsPerMinute) override {
        OfflineEarningsPopUp* popUp = QVCore::PopUpBase::ShowPopup<OfflineEarningsPopUp>(OfflineEarningsPopUp::TEMPLATE_PATH);
        if (popUp) popUp->Configure(secondsAway, earningsPerMinute);
    }
};

// Gives null when the child or its component is absent, and the callers below then skip that
// control. The paths must match the names used in BuildTemplate.
template <class T>
T* FindBelow(Transform& root, const std::string& path) {
    Transform* found = root.Find(path);
    return found ? found->GetGameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void OfflineEarningsPopUp::RegisterTemplate() {
    if (!Templates::Exists(TEMPLATE_PATH)) Templates::Register(TEMPLATE_PATH, BuildTemplate);
}

OfflineEarningsPresenter& OfflineEarningsPopUp::Presenter() {
    static PopUpPresenter s_presenter;
    return s_presenter;
}

void OfflineEarningsPopUp::Awake() {
    s_isShowing = true;
    m_amountUI = FindBelow<Text>(GetTransform(), "Card/Amount");
    m_continue = FindBelow<Button>(GetTransform(), std::string("Card/") + CONTINUE_BUTTON);
    if (Button* button = m_continue.Get()) {
        m_clickToken = button->OnClick().Connect([this] { OnContinueButtonPressed(); });
    }
    // The lambda holds this object's address, so OnDestroy has to remove the section by its token.
    m_stateToken = Automation::AddStateSection([this](nlohmann::json& state) { state["offline_offer"] = m_amount; });
}

void OfflineEarningsPopUp::OnDestroy() {
    // The button may be gone before the pop-up, hence the test before disconnecting.
    if (Button* button = m_continue.Get()) button->OnClick().Disconnect(m_clickToken);
    Automation::RemoveStateSection(m_stateToken);
    s_isShowing = false;
    PopUpBase::OnDestroy();
}

void OfflineEarningsPopUp::Configure(int time, float earningsPerMinute) {
    m_amount = OfflineEarnings::Amount(time, earningsPerMinute);
    if (Text* amount = m_amountUI.Get()) amount->SetText(OfflineEarnings::AmountText(m_amount, m_symbol, m_earnedAmountFormat));
    s_isShowing = true;
}

void OfflineEarningsPopUp::OnContinueButtonPressed() {
    // A second press during the outro must not pay twice.
    if (IsClosing()) return;
    PayOfflineEarnings(m_amount);
    Close();
    // The offer counts as closed from here, without waiting for OnDestroy to lower the flag.
    s_isShowing = false;
}

}  // namespace QVGameplay
