/*
 * Drives UpgradeManager through registration, purchases, restarts and trips to the background,
 * with a fixed clock and a presenter that only records. Saved levels are read at registration, so
 * a test that needs one writes it to the store before calling RegisterAll. From then on the
 * manager answers from its own copy and writes each purchase back to the store. The offline tests
 * follow one time stamp, which is set on leaving, measured on return or start-up, and moved on by
 * the pay-out.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/toolkit/gameplay/progression/progression_fixture.h"
#include "toolkit/gameplay/progression/simple_bank.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"

using QVCore::Qorvin;
using namespace QVGameplay;

namespace {

// The stamp is stored as a 32-bit int, and this time plus the largest offset used here, 1830,
// still fits below 2,147,483,647.
constexpr int64_t T0 = 1'800'000'000;

// Cost and value both grow in a straight line. Cost rises by 10 a level, so 50 becomes 60 at level
// 1, and value rises by step. In the cap, the first flag turns it on, the second makes it
// internal, which stops the value but not the level, and the number is the level it applies at.
UpgradeData Linear(int64_t cost, float value, float step, UpgradeLevelCap cap = {false, false, 0}) {
    return UpgradeData(UpgradeCost{false, false, cost, 10.0f, 0, -1, {}}, UpgradeValue{false, false, value, step, {}}, cap);
}

// Records the offers instead of opening a pop-up; it "shows" until told otherwise.
struct RecordingPresenter final : OfflineEarningsPresenter {
    std::vector<std::pair<int, float>> offers;
    // Stays true after an offer until a test clears it, which stands for the player closing the
    // pop-up.
    bool showing = false;
    bool IsShowing() const override { return showing; }
    void Show(int seconds, float rate) override {
        offers.emplace_back(seconds, rate);
        showing = true;
    }
};

// The upgrade data and the presenter are handed over by address, so they are fixture members that
// stay put while managers come and go with each restart.
struct Upgrades : ProgressionFixture {
    UpgradeData army = Linear(50, 2.0f, 1.0f, {true, false, 3});
    UpgradeData power = Linear(40, 1.0f, 0.1f, {true, true, 2});
    UpgradeData offline = Linear(150, 10.0f, 2.0f);
    RecordingPresenter presenter;

    // The clock is fixed before any manager registers, because the start-up check compares the
    // stamp with the current time.
    Upgrades() {
        UtcClock::Override(T0);
        UpgradeManager::SetOfflineEarningsPresenter(&presenter);
    }
    // Both settings are static and would outlast the fixture, leaving the next test with a pointer
    // to a destroyed presenter and a frozen clock.
    ~Upgrades() override {
        UpgradeManager::SetOfflineEarningsPresenter(nullptr);
        UtcClock::ClearOverride();
    }

    // Fetches the instance afresh, since a restart replaces the manager. Call it again after every
    // Restart, and write any saved level or stamp first.
    UpgradeManager& RegisterAll() {
        UpgradeManager& manager = *UpgradeManager::Instance();
        manager.Register("army_size", &army, 0);
        manager.Register("power", &power, 0);
        manager.RegisterOfflineEarnings("offline_earnings", &offline, 0);
        // Comes last because the background and foreground handling leaves the stamp alone until
        // the manager is configured.
        manager.Configure(false);
        return manager;
    }
};

}  // namespace

TEST_F(Upgrades, TheSavedLevelIsReadOnceAtRegistration) {
    Qorvin::SetInt("upgrade_manager_upgrade", 2, "army_size");
    UpgradeManager& manager = RegisterAll();
    EXPECT_EQ(manager.GetLevel("army_size"), 2);
    EXPECT_EQ(manager.GetLevel("power"), 0) << "the registration default";
    // Writes behind the manager's back. The level stays at 2 because queries use the copy taken at
    // registration.
    Qorvin::SetInt("upgrade_manager_upgrade", 1, "army_size");
    EXPECT_EQ(manager.GetLevel("army_size"), 2) << "later changes of the store are not read";
    EXPECT_EQ(manager.Keys(), (std::vector<std::string>{"army_size", "power", "offline_earnings"}));
}

TEST_F(Upgrades, EachPurchaseIsOneNoticeAfterTheLevelIsReadableAndStored) {
    UpgradeManager& manager = RegisterAll();
    std::vector<std::string> notices;
    // Reads the level from the manager and from the store while the notice is being sent. A notice
    // sent too early would show an old level or the -1 default.
    const auto token = UpgradeManager::UpgradeUpgraded.Connect([&](const std::string& key) {
        notices.push_back(key + " " + std::to_string(manager.GetLevel(key)) + " " +
                          std::to_string(Qorvin::GetInt("upgrade_manager_upgrade", -1, key)));
    });
    manager.Upgrade("power", false);
    manager.Upgrade("power", true);
    manager.Upgrade("army_size", false);
    // The handler holds a reference to the manager that the restart below replaces, so it is
    // disconnected first.
    UpgradeManager::UpgradeUpgraded.Disconnect(token);
    EXPECT_EQ(notices, (std::vector<std::string>{"power 1 1", "power 2 2", "army_size 1 1"}));
    EXPECT_EQ(manager.GetLastUpgradeType(), "army_size");

    SaveAndRestart();
    UpgradeManager& again = RegisterAll();
    EXPECT_EQ(again.GetLevel("power"), 2);
    EXPECT_EQ(again.GetLevel("army_size"), 1);
    EXPECT_EQ(again.GetLevel("offline_earnings"), 0);
}

TEST_F(Upgrades, QueriesUseTheCurrentLevelForNegativeLevelsAndTheInternalCap) {
    UpgradeManager& manager = RegisterAll();
    // Takes power to level 4, two past its internal cap of 2. The value stays at 1.0 + 2 * 0.1 =
    // 1.2, while the formatted one uses the real level, 1.0 + 4 * 0.1 = 1.4.
    for (int i = 0; i < 4; ++i) manager.Upgrade("power", false);
    manager.Upgrade("army_size", false);
    // Level -1 stands for the current level, here 1, so the cost is 50 + 10. An explicit 0 is
    // taken as given.
    EXPECT_EQ(manager.GetCost("army_size", -1), 60);
    EXPECT_EQ(manager.GetCost("army_size", 0), 50);
    EXPECT_FLOAT_EQ(manager.GetValue("power", -1), 1.2f) << "the value stops at the internal cap (level 2)";
    EXPECT_EQ(manager.GetValueFormatted("power", -1), "1.4s") << "the shown value keeps rising";
    EXPECT_FALSE(manager.IsAtLevelCap("power"));
    EXPECT_EQ(manager.GetCostFormatted("army_size", -1, "#,##0"), "$60");
    // Two more purchases bring the army to 3, its plain cap, which does count as a level cap where
    // power's internal one does not.
    manager.Upgrade("army_size", false);
    manager.Upgrade("army_size", false);
    EXPECT_TRUE(manager.IsAtLevelCap("army_size"));
}

// Levels the game cannot write read as the nearest one it can, logged: below 0, past a plain cap,
// past the limit every upgrade stops at (where one more would overflow).
TEST_F(Upgrades, ASavedLevelOutOfItsRangeReadsAsTheNearestValidOne) {
    constexpr int INT_TOP = std::numeric_limits<int>::max();
    struct Case { const char* what; const char* upgrade; int saved; int level; };
    const Case cases[] = {
        {"below 0", "army_size", -2, 0},
        {"past the plain cap of 3", "army_size", 9, 3},
        {"far past the cap", "army_size", 10'000, 3},
        {"at the top of an int", "army_size", INT_TOP, 3},
        {"an internal cap lets the level rise", "power", 100, 100},
        {"uncapped, at the top of an int", "offline_earnings", INT_TOP, UpgradeData::LEVEL_LIMIT},
        {"uncapped, below 0", "offline_earnings", -100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new manager, and the level must be in the store before RegisterAll
        // reads it.
        Restart();
        Qorvin::SetInt("upgrade_manager_upgrade", c.saved, c.upgrade);
        LogCapture log;
        UpgradeManager& manager = RegisterAll();
        EXPECT_EQ(manager.GetLevel(c.upgrade), c.level);
        // The error must appear exactly when the level was changed, so the valid power level of
        // 100 has to stay silent.
        EXPECT_EQ(log.ContainsError(c.upgrade), c.saved != c.level) << "logged when changed";
        // A level of -100 taken as saved would give 10 - 100 * 2 = -190 coins a minute.
        EXPECT_GE(manager.GetValue("offline_earnings", -1), 0.0f) << "no negative rate reaches the pay-out";
    }
    Restart();
    // The limit itself is a valid saved level and counts as a cap even for an upgrade without one
    // of its own.
    Qorvin::SetInt("upgrade_manager_upgrade", UpgradeData::LEVEL_LIMIT, "offline_earnings");
    UpgradeManager& manager = RegisterAll();
    EXPECT_TRUE(manager.IsAtLevelCap("offline_earnings"));
    LogCapture log;
    manager.Upgrade("offline_earnings", false);
    EXPECT_EQ(manager.GetLevel("offline_earnings"), UpgradeData::LEVEL_LIMIT) << "no purchase goes past the limit";
    EXPECT_TRUE(log.ContainsError("is at the level limit"));
}

TEST_F(Upgrades, UnknownAndDuplicateKeysAreLoggedAndChangeNothing) {
    UpgradeManager& manager = RegisterAll();
    LogCapture log;
    // The default of 5 differs from the level already held, so a duplicate that overwrote the
    // first registration would show.
    manager.Register("power", &army, 5);
    EXPECT_TRUE(log.ContainsError("\"power\" is registered already"));
    EXPECT_EQ(manager.GetLevel("power"), 0);
    manager.Upgrade("speed", false);
    EXPECT_EQ(manager.GetCost("speed", 0), 0);
    EXPECT_TRUE(log.ContainsError("UpgradeManager.Upgrade: no upgrade \"speed\""));
    EXPECT_EQ(manager.Keys().size(), 3u);
}

// An offer needs more than 60 seconds away and is held at 7200, so three hours (10,800 s) still
// offers 7200. A stamp 500 seconds in the future, as after the clock is set back, offers nothing.
// The rate of 10 is the offline value at level 0.
TEST_F(Upgrades, TheOfflineCheckAtStartUp) {
    struct Case { int64_t away; std::optional<int> offered; };
    const Case cases[] = {
        {0, std::nullopt}, {60, std::nullopt}, {61, 61}, {7200, 7200}, {3 * 3600, 7200}, {-500, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        // Clears the offers and the showing flag of the previous case, which would otherwise block
        // this one. Assigning over the member keeps the address the manager already has.
        presenter = RecordingPresenter{};
        Restart();
        Qorvin::SetInt("while_away_time_stamp", static_cast<int32_t>(T0 - c.away));
        RegisterAll();
        if (c.offered) {
            EXPECT_EQ(presenter.offers, (std::vector<std::pair<int, float>>{{*c.offered, 10.0f}}));
        } else {
            EXPECT_TRUE(presenter.offers.empty());
        }
    }
}

// A missing stamp must not be read as time 0, which would look like a very long absence and offer
// the full two hours.
TEST_F(Upgrades, NoStampMeansNothingIsOwed) {
    RegisterAll();
    EXPECT_TRUE(presenter.offers.empty());
    EXPECT_FALSE(prefs->HasKey("BUCKET_GAMEPLAYSUBMODULE")) << "the check only measures";
}

TEST_F(Upgrades, BackgroundStampsAndForegroundChecksOncePerOpenOffer) {
    UpgradeManager& manager = RegisterAll();
    manager.Upgrade("offline_earnings", false);   // 12 coins a minute
    app->SetInBackground(true);
    EXPECT_EQ(Qorvin::GetInt("while_away_time_stamp", 0), static_cast<int32_t>(T0));
    // Ten minutes at 12 coins a minute is 600 / 60 * 12 = 120 coins, the sum paid out further
    // down.
    UtcClock::Override(T0 + 600);
    app->SetInBackground(false);
    EXPECT_EQ(presenter.offers, (std::vector<std::pair<int, float>>{{600, 12.0f}}));

    app->SetInBackground(true);
    UtcClock::Override(T0 + 1800);
    app->SetInBackground(false);
    EXPECT_EQ(presenter.offers.size(), 1u) << "no second offer while one is open";

    presenter.showing = false;
    // Paying out also moves the stamp to the present, T0 + 1800. The next absence is then measured
    // as 30 seconds, below the threshold, and not from an earlier departure.
    PayOfflineEarnings(120);
    EXPECT_EQ(SimpleBank::Instance()->Money(), 120);
    EXPECT_EQ(Qorvin::GetInt("while_away_time_stamp", 0), static_cast<int32_t>(T0 + 1800));
    app->SetInBackground(true);
    UtcClock::Override(T0 + 1830);
    app->SetInBackground(false);
    EXPECT_EQ(presenter.offers.size(), 1u) << "after the pay-out, half a minute away offers nothing";
}

// Restart does not save, so the stamp can only survive if quitting both wrote it and saved the
// store.
TEST_F(Upgrades, QuittingStartsTheTimeAwayAndItReachesTheDisk) {
    RegisterAll();
    app->Quit();
    Restart();
    EXPECT_EQ(Qorvin::GetInt("while_away_time_stamp", 0), static_cast<int32_t>(T0));
}

TEST_F(Upgrades, BeforeConfigureTheLifecycleLeavesTheStampAlone) {
    UpgradeManager& manager = *UpgradeManager::Instance();
    manager.RegisterOfflineEarnings("offline_earnings", &offline, 0);
    app->SetInBackground(true);
    app->SetInBackground(false);
    // The default of -1 tells a stamp that was never written from one holding any real time.
    EXPECT_EQ(Qorvin::GetInt("while_away_time_stamp", -1), -1);
}
