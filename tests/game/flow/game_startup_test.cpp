/*
 * Starts the game's managers in a bare scene and checks the order they wake in, the settings and
 * upgrades they end up with, and what a lookup gives when start-up never ran. The GameStart
 * fixture holds the authored data, a preferences store in a temporary folder, the scene and the
 * application. StartGame only sets things up: the bank does not exist until the first Tick.
 */
#include <gtest/gtest.h>

#include "core/bootstrap.h"
#include "core/core_services.h"
#include "engine/base/log.h"
#include "engine/device/prefs_store.h"
#include "engine/drive/automation.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "game/data/authored_data.h"
#include "game/flow/client_game_settings.h"
#include "game/flow/game_startup.h"
#include "game/levels/data_store.h"
#include "tests/support/driver_process.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"
#include "toolkit/gameplay/progression/simple_bank.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"

using namespace QVGameplay;

namespace {

struct GameStart : testing::Test {
    const DataResult<AuthoredData> data = LoadAuthoredData(DefaultAssetsFolder());
    PrefsStore prefs{MakeTempDir("sf-startup")};
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::unique_ptr<Application> app = std::make_unique<Application>(*scene);

    GameStart() { PrefsStore::SetCurrent(&prefs); }
    // The application was built on a reference to the scene, so it goes first. The store is
    // detached last and stays current while the scene and the core services shut down.
    ~GameStart() override {
        app.reset();
        scene.reset();
        QVCore::CoreServices::ShutDown();
        PrefsStore::SetCurrent(nullptr);
    }

    // Dereferences the loaded data without a check, so a test must assert data.Ok() before calling
    // this.
    void StartGame() {
        GameStartup::RegisterSaveBuckets();
        scene->CreateGameObject("Bootstrap")->AddComponent<QVCore::Bootstrap>();
        GameStartup::AddManagers(*scene, *data.value);
    }
};

}  // namespace

TEST_F(GameStart, TheManagersWakeInTheirOrderBeforeTheFirstUpdate) {
    ASSERT_TRUE(data.Ok()) << data.error;
    std::vector<std::string> seenByTheBank;
    // The bank's money signal serves as a probe: when it fires during the first Tick, the handler
    // notes which managers exist at that moment. It must be connected before that Tick, and a
    // second firing would add three more entries and fail the comparison.
    const auto token = SimpleBank::MoneyValueChanged.Connect([&](int64_t) {
        seenByTheBank.push_back(ClientGameSettings::HasInstance() ? "settings" : "no settings");
        seenByTheBank.push_back(DataStore::HasInstance() ? "data store" : "no data store");
        seenByTheBank.push_back(GameProgressManager::HasInstance() ? "progress" : "no progress yet");
    });
    StartGame();
    EXPECT_FALSE(SimpleBank::HasInstance()) << "listed managers wait for the Bootstrap";
    app->Tick(1.0f / 60.0f);
    // The handler refers to a local vector, so it must not outlive this test on the static signal.
    SimpleBank::MoneyValueChanged.Disconnect(token);
    EXPECT_EQ(seenByTheBank, (std::vector<std::string>{"settings", "data store", "no progress yet"}));
    ASSERT_TRUE(UpgradeManager::HasInstance());
    EXPECT_EQ(UpgradeManager::Instance()->Keys(), (std::vector<std::string>{"army_size", "power", "offline_earnings"}));
    EXPECT_EQ(ClientGameSettings::Instance()->economySettings().baseEarningsPerKill,
              data.value->settings.economy.baseEarningsPerKill);

    nlohmann::json state;
    Automation::FillState(state);
    EXPECT_EQ(state["upgrades"]["power"]["cost"], UpgradeManager::Instance()->GetCost("power", 0));
}

TEST_F(GameStart, WithoutTheStartUpTheSettingsAreNotMadeFromNothing) {
    LogCapture log;
    EXPECT_EQ(ClientGameSettings::Instance(), nullptr);
    EXPECT_TRUE(log.ContainsError("no ClientGameSettings is placed in the scene"));
    EXPECT_NE(DataStore::Instance(), nullptr) << "an empty registry is a sound default";
}
