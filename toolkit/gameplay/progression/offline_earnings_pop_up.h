// OfflineEarningsPopUp: offers the coins earned while the game was away. The upgrade manager's
// check opens it (through Presenter()) with the time away and the rate; it shows the amount, and
// its continue control pays the coins and restarts the timer.
//
// Dismissed with the back key it pays nothing and leaves the timer running, so the same time away
// is offered again at the next return; the offer is open only while the pop-up is alive, so a
// dismissed pop-up never blocks later offers for the rest of the run.
//
// While it is open it adds the offered coins to the driver's `state`: "offline_offer": 480.
#pragma once
#include <string>

#include "core/ui/pop_up_base.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"

class Text;
class Button;

namespace QVGameplay {

class OfflineEarningsPopUp final : public QVCore::PopUpBase {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/OfflineEarningsPopUp";
    static constexpr const char* CONTINUE_BUTTON = "OfflineEarningsContinue";

    static void RegisterTemplate();
    static GameObject* BuildTemplate(Scene& scene, Transform* parent);
    // Opens this pop-up for the upgrade manager's offline check.
    static OfflineEarningsPresenter& Presenter();

    static bool IsShowing() { return s_isShowing; }

    void Awake() override;
    void OnDestroy() override;

    void Configure(int time, float earningsPerMinute);
    void OnContinueButtonPressed();

    int Amount() const { return m_amount; }

private:
    inline static bool s_isShowing = false;

    Ref<Text> m_amountUI;
    Ref<Button> m_continue;
    Signal<>::Token m_clickToken = 0;
    uint64_t m_stateToken = 0;
    std::string m_earnedAmountFormat = "#,##0";
    int m_amount = 0;
    std::string m_symbol = "$";
};

}  // namespace QVGameplay
