/*
 * Follows an offline earnings offer from the time stamp to the pop-up and on to the bank. The
 * fixture fixes the clock, plants an old stamp and configures the upgrade manager, so a test
 * begins with the offer already open. One test accepts it, which pays and restarts the timer; the
 * other dismisses it, which leaves the time owed.
 */
#include <gtest/gtest.h>

#include "core/ui/ui_notices.h"
#include "engine/drive/automation.h"
#include "engine/scene/templates.h"
#include "engine/ui/text.h"
#include "tests/toolkit/gameplay/progression/progression_fixture.h"
#include "toolkit/gameplay/progression/offline_earnings_pop_up.h"
#include "toolkit/gameplay/progression/simple_bank.h"

using QVCore::PopUpBase;
using QVCore::Qorvin;
using namespace QVGameplay;

namespace {

// Must fit in 32 signed bits, because the stamp is stored as an int.
constexpr int64_t NOW = 1'800'000'000;

struct OfflinePopUp : ProgressionFixture {
    UpgradeData rate25{UpgradeCost{false, false, 100, 1.0f, 0, -1, {}}, UpgradeValue{false, false, 25.0f, 1.0f, {}},
                       UpgradeLevelCap{false, false, 0}};

    OfflinePopUp() {
        OfflineEarningsPopUp::RegisterTemplate();
        UpgradeManager::SetOfflineEarningsPresenter(&OfflineEarningsPopUp::Presenter());
        UtcClock::Override(NOW);
        // The stamp lies 100 minutes and 30 seconds back. The odd half minute shows that part
        // minutes are not paid.
        Qorvin::SetInt("while_away_time_stamp", static_cast<int32_t>(NOW - 100 * 60 - 30));
        // The template, presenter, clock, stamp and rate are in place before Configure and the
        // first frame, so the offer is built from them.
        UpgradeManager::Instance()->RegisterOfflineEarnings("offline_earnings", &rate25, 0);
        UpgradeManager::Instance()->Configure(false);
        app->Tick(1.0f / 60.0f);
    }
    // The presenter and the clock override are static and would otherwise carry over into later
    // tests.
    ~OfflinePopUp() override {
        UpgradeManager::SetOfflineEarningsPresenter(nullptr);
        UtcClock::ClearOverride();
    }

    OfflineEarningsPopUp* Shown() const { return scene->FindObjectOfType<OfflineEarningsPopUp>(); }
    // Needs an open pop-up, as Shown() is used without a null check; tests assert that first.
    std::string AmountText() const {
        const Transform* amount = Shown()->GetTransform().Find("Card/Amount");
        return amount ? amount->GetGameObject().GetComponent<Text>()->GetText() : "(no amount)";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Tick(1.0f / 60.0f);
    }
};

}  // namespace

TEST_F(OfflinePopUp, ShowsFullMinutesAtTheRoundedRateAndPaysOnce) {
    OfflineEarningsPopUp* popUp = Shown();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(OfflineEarningsPopUp::IsShowing());
    EXPECT_EQ(AmountText(), "$2,500") << "100 full minutes at 25 a minute";
    nlohmann::json state;
    Automation::FillState(state);
    EXPECT_EQ(state["offline_offer"], 2500) << "the driver sees the offer";

    popUp->OnContinueButtonPressed();
    popUp->OnContinueButtonPressed();   // its object goes at the end of the frame
    EXPECT_EQ(SimpleBank::Instance()->Money(), 2500) << "a second press while closing pays nothing";
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    EXPECT_EQ(Qorvin::GetInt("while_away_time_stamp", 0), static_cast<int32_t>(NOW)) << "the timer restarted";
    // A second of frames gives the pop-up time to close and its object time to go.
    Frames(60);
    EXPECT_EQ(Shown(), nullptr);
    // Emptied first, or the offer from the earlier fill would still be found.
    state = nlohmann::json::object();
    Automation::FillState(state);
    EXPECT_FALSE(state.contains("offline_offer")) << "no offer once it is closed";
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(OfflinePopUp, TheBackKeyPaysNothingAndTheTimeIsOfferedAgainLater) {
    app->SetInBackground(false);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1) << "no second offer while one is open";

    QVCore::UiNotices::SystemBackKey().Send();
    Frames(60);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(SimpleBank::Instance()->Money(), 0);
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing()) << "a dismissed offer does not block later ones";

    // Coming back without going away again: the same stamp, so the time is still owed.
    UpgradeManager::Instance()->OnApplicationPause(false);
    ASSERT_NE(Shown(), nullptr);
    // The clock stands still at NOW, so the frames played in between add no minutes to the amount.
    EXPECT_EQ(AmountText(), "$2,500");
}
