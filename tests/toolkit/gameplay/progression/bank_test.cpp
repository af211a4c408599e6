/*
 * Tests the money balance and the named resources: what is refused, what is announced and what
 * outlives a restart. Both announce through static signals and keep their values in the
 * preferences. SaveAndRestart shows what was saved, while a plain Restart drops changes that were
 * not flushed. Instances are fetched again after a restart.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/toolkit/gameplay/progression/progression_fixture.h"
#include "toolkit/gameplay/progression/resources_manager.h"
#include "toolkit/gameplay/progression/simple_bank.h"

using QVGameplay::ResourcesManager;
using QVGameplay::SimpleBank;

namespace {

// Every balance the bank announces, in order.
struct MoneyNotices {
    // Declared before the token because members are initialised in this order, and the handler
    // writes to the vector. The handler also holds this object's address, so it must not be copied
    // or moved.
    std::vector<int64_t> sent;
    Signal<int64_t>::Token token = SimpleBank::MoneyValueChanged.Connect([this](int64_t money) { sent.push_back(money); });
    // The signal is static and outlives this object, so a handler left connected would write to a
    // dead vector.
    ~MoneyNotices() { SimpleBank::MoneyValueChanged.Disconnect(token); }
};

}  // namespace

using Bank = ProgressionFixture;

TEST_F(Bank, AFreshInstallStartsAtZeroAndSaysSo) {
    // The opening balance is announced during the start, so the bank is stopped first to let the
    // listener connect in time.
    Stop();
    MoneyNotices notices;
    Start();
    EXPECT_EQ(SimpleBank::Instance()->Money(), 0);
    EXPECT_EQ(notices.sent, std::vector<int64_t>{0});
}

TEST_F(Bank, PurchasesAtBelowAndAboveTheBalance) {
    struct Case { int64_t balance; int64_t cost; bool bought; int64_t after; };
    // A purchase needs a balance of at least the cost, so -5 cannot buy something that costs 0.
    // The last row goes beyond 32 bits.
    const Case cases[] = {
        {100, 100, true, 0}, {99, 100, false, 99}, {101, 100, true, 1}, {0, 0, true, 0}, {-5, 0, false, -5},
        {5'000'000'000, 4'999'999'999, true, 1},
    };
    SimpleBank* bank = SimpleBank::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " buys " << c.cost);
        // Set before the listener connects, so that only the purchase can add a notice.
        bank->OverrideMoney(c.balance);
        MoneyNotices notices;
        EXPECT_EQ(bank->CanAfford(c.cost), c.bought);
        EXPECT_EQ(bank->Purchase(c.cost), c.bought);
        EXPECT_EQ(bank->Money(), c.after);
        // The fallback of -1 tells a missing key from a stored 0.
        EXPECT_EQ(QVCore::Qorvin::GetLong("simple_bank_money", -1), c.after);
        EXPECT_EQ(notices.sent, c.bought ? std::vector<int64_t>{c.after} : std::vector<int64_t>{})
            << "a refused purchase announces nothing";
    }
}

TEST_F(Bank, AddingIsStoredAtOnceAndABigBalanceSurvivesExactly) {
    SimpleBank* bank = SimpleBank::Instance();
    bank->AddMoney(2'147'483'647);
    bank->AddMoney(2'147'483'650);
    bank->AddMoney(-1);
    // The sum is exactly 2 to the power of 32, which would read as 0 if cut to 32 bits anywhere on
    // the way.
    EXPECT_EQ(bank->Money(), 4'294'967'296);
    SaveAndRestart();
    EXPECT_EQ(SimpleBank::Instance()->Money(), 4'294'967'296);

    SimpleBank::Instance()->AddMoney(-4'294'967'300);
    EXPECT_EQ(SimpleBank::Instance()->Money(), -4) << "a negative amount may take the balance below zero";
    Restart();
    EXPECT_EQ(SimpleBank::Instance()->Money(), 4'294'967'296) << "unsaved changes are gone after a forced stop";
}

TEST_F(Bank, ResourcesLiveInThePreferencesAndSurviveARestart) {
    ResourcesManager* resources = ResourcesManager::Instance();
    std::vector<std::pair<std::string, int64_t>> sent;
    // Connected before registering, because registering a resource loads its stored value and
    // announces it.
    const auto token = ResourcesManager::ResourceValueChanged.Connect(
        [&](const std::string& id, int64_t value) { sent.emplace_back(id, value); });
    prefs->SetString("Resource_gems", "40");
    prefs->SetString("Resource_junk", "4o");
    resources->RegisterResource("gems");
    resources->RegisterResource("junk");
    resources->RegisterResource("new");
    EXPECT_EQ(resources->GetResource("junk"), 0) << "text that is not a number loads as 0";

    EXPECT_FALSE(resources->Purchase("gems", 41));
    EXPECT_TRUE(resources->Purchase("gems", 15));
    resources->Add("new", 3'000'000'000);
    EXPECT_EQ(resources->GetResource("gems"), 25);
    ResourcesManager::ResourceValueChanged.Disconnect(token);
    // The refused purchase of 41 leaves no entry; the one of 15 takes 40 to 25.
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, int64_t>>{
                        {"gems", 40}, {"junk", 0}, {"new", 0}, {"gems", 25}, {"new", 3'000'000'000}}));

    prefs->Flush();
    Restart();
    resources = ResourcesManager::Instance();
    // Registration does not carry over a restart; repeating it is what loads the stored values.
    resources->RegisterResource("gems");
    resources->RegisterResource("new");
    EXPECT_EQ(resources->GetResource("gems"), 25);
    EXPECT_EQ(resources->GetResource("new"), 3'000'000'000);
}

TEST_F(Bank, UnregisteredAndDuplicateResourcesAreRefusedAndLogged) {
    ResourcesManager* resources = ResourcesManager::Instance();
    resources->RegisterResource("gems");
    resources->Add("gems", 5);
    LogCapture log;
    resources->RegisterResource("gems");
    EXPECT_TRUE(log.ContainsError("\"gems\" is registered already"));
    EXPECT_EQ(resources->GetResource("gems"), 5);
    resources->Add("gold", 5);
    // Being unregistered is what refuses this, since a cost of 0 is within even an empty balance.
    EXPECT_FALSE(resources->Purchase("gold", 0));
    EXPECT_TRUE(log.ContainsError("no resource \"gold\""));
    EXPECT_FALSE(prefs->HasKey("Resource_gold"));
}
