/*
 * Tests the widgets that show coins, resources, experience and upgrades against the managers
 * behind them. A change in a manager reaches the widgets through signals, and number labels then
 * count towards the new value over later frames, so the tests change a manager, let frames pass
 * where needed and read the texts, images and buttons. The Economy fixture registers three
 * upgrades and builds buttons with their labels. CountingValue, which holds the counting rule, is
 * tested on its own first.
 */
#include <gtest/gtest.h>

#include "core/qorvin.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/toolkit/gameplay/progression/progression_fixture.h"
#include "toolkit/gameplay/progression/experience_manager.h"
#include "toolkit/gameplay/progression/resources_manager.h"
#include "toolkit/gameplay/progression/simple_bank.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"
#include "toolkit/ui/coin_widget.h"
#include "toolkit/ui/counting_value.h"
#include "toolkit/ui/experience_widget.h"
#include "toolkit/ui/resources_widget.h"
#include "toolkit/ui/upgrade_button.h"
#include "toolkit/ui/upgrade_panel_notification.h"

using QVCore::Qorvin;
using namespace QVGameplay;

namespace {

// Takes the counter by value, so the caller's one stays where it was. The loop relies on Step
// returning false once there is nothing left to count.
std::vector<int64_t> CountSteps(CountingValue counter) {
    std::vector<int64_t> shown;
    while (counter.Step()) shown.push_back(counter.followValue);
    return shown;
}

}  // namespace

TEST(CountingValue, CoversAQuarterOfTheRestAndEndsWithStepsOfOne) {
    CountingValue counter;
    counter.Set(100, false);
    counter.Set(200, true);
    const std::vector<int64_t> steps = CountSteps(counter);
    ASSERT_GE(steps.size(), 4u);
    // A quarter of the rest is cut to a whole number: 100 / 4 = 25 gives 125, 75 / 4 = 18 gives
    // 143, 57 / 4 = 14 gives 157. With a rest below 4 the quarter would be 0, so the last steps
    // have to be forced to one.
    EXPECT_EQ((std::vector<int64_t>(steps.begin(), steps.begin() + 3)), (std::vector<int64_t>{125, 143, 157}));
    EXPECT_EQ(steps.back(), 200);
    EXPECT_EQ(steps[steps.size() - 2], 199) << "the last stretch goes one at a time";

    counter.Set(100, false);
    counter.Set(40, true);
    // Going down, the rest is negative: 100 - 15 = 85.
    EXPECT_EQ(CountSteps(counter).front(), 85) << "counting down too: -60 / 4";
}

TEST(CountingValue, ASecondChangeJumpsToTheOldTargetFirst) {
    CountingValue counter;
    counter.Set(100, false);
    counter.Set(200, true);
    while (counter.followValue < 150) counter.Step();
    // The count has reached 157 at this point. A new target first completes the old one at 200, so
    // the next step is a quarter of 100 and lands on 225.
    counter.Set(300, true);
    EXPECT_EQ(counter.followValue, 200);
    counter.Step();
    EXPECT_EQ(counter.followValue, 225);
    // Were this treated as a new change, the shown value would jump to 300 at once.
    counter.Set(300, true);
    EXPECT_EQ(counter.followValue, 225) << "the same target again changes nothing";
}

namespace {

// Builds an upgrade from the few values these tests vary. `hint` is the number of affordable
// button starts after a purchase before the arrow returns, and -1 turns that off.
UpgradeData Linear(int64_t cost, UpgradeLevelCap cap, int hint, int order, const char* name) {
    UpgradeData data(UpgradeCost{false, false, cost, 0.0f, 0, hint, {}}, UpgradeValue{false, false, 1.0f, 1.0f, {}}, cap);
    data.SetName(name);
    data.SetOrder(order);
    return data;
}

struct Economy : ProgressionFixture {
    // The costs 50, 1500 and 20 are far enough apart for a test to choose which upgrades are
    // affordable by its coin balance. Only power has a cap, at one level.
    UpgradeData army = Linear(50, {false, false, 0}, 2, 0, "ARMY");
    UpgradeData power = Linear(1500, {true, false, 1}, -1, 1, "POWER");
    UpgradeData offline = Linear(20, {false, false, 0}, -1, 2, "OFFLINE");

    Economy() { Register(); }
    void Register() {
        UpgradeManager& upgrades = *UpgradeManager::Instance();
        // The manager receives the addresses of the fixture's fields, which is why they are
        // members and not locals of this method.
        upgrades.Register("army_size", &army, 0);
        upgrades.Register("power", &power, 0);
        upgrades.RegisterOfflineEarnings("offline_earnings", &offline, 0);
        upgrades.Configure(false);
    }
    SimpleBank& Bank() { return *SimpleBank::Instance(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->Tick(1.0f / 60.0f);
    }

    struct ButtonParts {
        UpgradeButton* upgrade;
        Button* button;
        Text* cost;
        Text* level;
        GameObject* arrow;
    };
    // Builds the button's object with its label and arrow children first, because the wiring
    // passed to UpgradeButton needs them all. The closing frame lets the new component start, so
    // the returned parts already show the current state. The pointers are of no use once the
    // object is destroyed.
    ButtonParts MakeButton(const std::string& type, Transform* panel = nullptr) {
        GameObject* object = scene->CreateGameObject(type, panel);
        Button* button = object->AddComponent<Button>();
        auto label = [&](const char* name) { return scene->CreateGameObject(name, &object->GetTransform())->AddComponent<Text>(); };
        Text* cost = label("Cost");
        Text* level = label("Level");
        GameObject* arrow = scene->CreateGameObject("Arrow", &object->GetTransform());
        UpgradeButton::Wiring wiring;
        wiring.cost = cost;
        wiring.level = level;
        wiring.name = label("Name");
        wiring.button = button;
        wiring.ftueUpgradeArrow = arrow;
        UpgradeButton* upgrade = object->AddComponent<UpgradeButton>(type, wiring);
        Frames(1);
        return {upgrade, button, cost, level, arrow};
    }
};

}  // namespace

TEST_F(Economy, CoinWidgetStartsAtTheBalanceAndCountsToEachChange) {
    // The balance is set before the widget exists, so 100 appears without any counting.
    Bank().OverrideMoney(100);
    Text* label = scene->CreateGameObject("Coins")->AddComponent<Text>();
    CoinWidget* coins = label->GetGameObject().AddComponent<CoinWidget>(label, "", " coins");
    Frames(1);
    EXPECT_EQ(label->GetText(), "100 coins");
    Bank().AddMoney(100);
    // The target moves as soon as the bank changes, while the label only follows as frames pass.
    EXPECT_EQ(coins->TargetValue(), 200);
    Frames(2);
    EXPECT_EQ(label->GetText(), "125 coins") << "the first step, a quarter of the way";
    // Two seconds of frames, ample time for the count to finish.
    Frames(120);
    EXPECT_EQ(label->GetText(), "200 coins");
}

TEST_F(Economy, ResourcesWidgetIgnoresOtherResources) {
    ResourcesManager& resources = *ResourcesManager::Instance();
    resources.RegisterResource("gems");
    resources.RegisterResource("wood");
    resources.OverrideValue("gems", 1500);
    Text* label = scene->CreateGameObject("Gems")->AddComponent<Text>();
    label->GetGameObject().AddComponent<ResourcesWidget>(label, "gems", "", " gems");
    // Read without running a frame: the starting value is written when the component is added.
    EXPECT_EQ(label->GetText(), "1,500 gems");
    resources.Add("wood", 10);
    // Half a second of frames gives a wrongly started count time to show up.
    Frames(30);
    EXPECT_EQ(label->GetText(), "1,500 gems");
}

TEST_F(Economy, ExperienceBarEasesUpWithASmallestStepAndDropsAtOnce) {
    struct Case { const char* what; float from, to; float afterOneStep; };
    // A rise moves by a quarter of the distance but by at least 0.02, and never past the target.
    // From 0.2 to 0.6 that is 0.1. From 0.5 to 0.56 a quarter is 0.015, so 0.02 is used. From 0.5
    // to 0.51 even 0.02 is too much, so it stops at 0.51.
    const Case cases[] = {
        {"a quarter of the distance", 0.2f, 0.6f, 0.3f},
        {"less than one smallest step lands at once", 0.5f, 0.51f, 0.51f},
        {"a fall is shown at once", 0.8f, 0.1f, 0.1f},
        {"a short rise takes the smallest step", 0.5f, 0.56f, 0.52f},
    };
    Image* bar = scene->CreateGameObject("Bar")->AddComponent<Image>();
    ExperienceWidget* widget = bar->GetGameObject().AddComponent<ExperienceWidget>(ExperienceWidget::Wiring{bar, nullptr, nullptr});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        widget->SetValue(c.from, false);
        widget->SetValue(c.to, true);
        // Stepped by hand, so the result doesn't depend on how frames map to steps.
        widget->Step();
        EXPECT_NEAR(widget->ShownValue(), c.afterOneStep, 1e-5f);
        EXPECT_NEAR(bar->FillAmount(), c.afterOneStep, 1e-5f);
    }
}

TEST_F(Economy, UpgradeButtonShowsAffordableUnaffordableAndMaximum) {
    ButtonParts army = MakeButton("army_size");
    ButtonParts power = MakeButton("power");
    EXPECT_FALSE(army.button->Interactable()) << "no coins yet";
    EXPECT_EQ(power.cost->GetText(), "$1,500") << "thousands grouped before the upgrade's own format";
    // The label counts from one: an upgrade at level 0 reads "Level 1".
    EXPECT_EQ(army.level->GetText(), "Level 1");

    Bank().AddMoney(1600);
    EXPECT_TRUE(army.button->Interactable()) << "a coin change refreshes the buttons";
    EXPECT_TRUE(power.button->Interactable());

    power.upgrade->OnPressed();
    // 1600 - 1500 leaves 100 coins, which still covers the army upgrade at 50, so its button must
    // stay enabled below.
    EXPECT_EQ(Bank().Money(), 100);
    EXPECT_FALSE(power.button->Interactable()) << "capped after one level";
    EXPECT_FALSE(power.arrow->ActiveSelf()) << "a capped upgrade shows no arrow";
    const int64_t before = Bank().Money();
    power.upgrade->OnPressed();
    EXPECT_EQ(Bank().Money(), before) << "a capped upgrade takes no coins";
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("power"), 1);
    EXPECT_TRUE(army.button->Interactable()) << "the other button followed the purchase";
}

TEST_F(Economy, ARefusedPurchaseChangesNothingAndDisablesTheButton) {
    Bank().AddMoney(60);
    ButtonParts army = MakeButton("army_size");
    Bank().OverrideMoney(10);   // the bank drops without the button hearing first
    SimpleBank::MoneyValueChanged.Send(60);   // a stale notice: the button still thinks 60
    // The button believes it can pay 50, so the purchase gets as far as the bank, which holds only
    // 10. No coins, level or purchase mark may change, and the button must correct itself.
    army.upgrade->OnPressed();
    EXPECT_EQ(Bank().Money(), 10);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("army_size"), 0);
    EXPECT_FALSE(Qorvin::GetBool("upgrade_purchased", false, "army_size"));
    EXPECT_FALSE(army.button->Interactable());
}

TEST_F(Economy, HintArrowPointsAtANewAffordableUpgradeThenWaitsForTheThreshold) {
    Bank().AddMoney(1000);
    ButtonParts army = MakeButton("army_size");      // threshold 2
    ButtonParts offline = MakeButton("offline_earnings");   // threshold -1
    EXPECT_TRUE(army.arrow->ActiveSelf()) << "affordable and never bought";
    army.upgrade->OnPressed();
    // Both purchases leave 1000 - 50 - 20 = 930 coins, so money is not what hides the arrows from
    // here on.
    offline.upgrade->OnPressed();
    EXPECT_TRUE(Qorvin::GetBool("upgrade_purchased", false, "army_size"));
    EXPECT_EQ(Qorvin::GetInt("upgrade_afford_cost", -1, "army_size"), 0);
    EXPECT_FALSE(army.arrow->ActiveSelf()) << "bought: hidden until the count reaches the threshold";

    // Each new button start while affordable counts once.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        Destroy(&army.upgrade->GetGameObject());
        Destroy(&offline.upgrade->GetGameObject());
        // Lets the old buttons go before their replacements start.
        Frames(1);
        army = MakeButton("army_size");
        // Making this button runs another frame while the army button is alive. Its arrow is still
        // hidden in the first round, which shows that starts are counted and not frames.
        offline = MakeButton("offline_earnings");
        EXPECT_EQ(army.arrow->ActiveSelf(), start >= 2);
        EXPECT_FALSE(offline.arrow->ActiveSelf()) << "a threshold of -1 never hints again";
    }
}

TEST_F(Economy, BadgeLightsForArmyOrPowerOnlyAndGoesOutOnAnyPurchase) {
    Image* icon = scene->CreateGameObject("Badge")->AddComponent<Image>();
    Text* text = icon->GetGameObject().AddComponent<Text>();
    UpgradePanelNotification* badge = icon->GetGameObject().AddComponent<UpgradePanelNotification>(icon, text);
    EXPECT_FALSE(badge->Showing());
    // 20 coins cover only offline earnings. The next 40 make 60, which covers the army upgrade at
    // 50 but not power at 1500.
    Bank().AddMoney(20);
    EXPECT_FALSE(badge->Showing()) << "only offline earnings is affordable";
    Bank().AddMoney(40);
    EXPECT_TRUE(badge->Showing());
    EXPECT_TRUE(text->Enabled());
    // The signal is sent by hand, so no coins are spent. The army upgrade is still affordable,
    // which is why the later CheckCanShow lights the badge again.
    UpgradeManager::UpgradeUpgraded.Send("offline_earnings");
    EXPECT_FALSE(badge->Showing()) << "any purchase puts it out";
    badge->CheckCanShow();
    EXPECT_TRUE(badge->Showing());
    badge->DisableNotifiation();
    EXPECT_FALSE(text->Enabled());
}
