#include "game/flow/game_startup.h"

#include <memory>
#include <vector>

#include "core/bootstrap.h"
#include "core/core_services.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/data/authored_data.h"
#include "game/flow/client_game_settings.h"
#include "game/flow/economy_driver_state.h"
#include "game/army/army_manager.h"
#include "game/flow/game_manager.h"
#include "game/levels/data_store.h"
#include "game/levels/level_manager.h"
#include "toolkit/gameplay/cosmetics/pop_up_cosmetic_unlock.h"
#include "toolkit/gameplay/cosmetics/pop_up_progress_reward.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"
#include "toolkit/gameplay/progression/offline_earnings_pop_up.h"
#include "toolkit/gameplay/progression/simple_bank.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"
#include "toolkit/gameplay/save_keys/project_save_data_interface.h"

namespace GameStartup {

void RegisterSaveBuckets() { QVCore::CoreServices::SetProjectBuckets(std::make_unique<ProjectSaveDataInterface>()); }

void AddManagers(Scene& scene, const AuthoredData& data) {
    QVCore::Bootstrap* bootstrap = QVCore::Bootstrap::Current();
    if (!bootstrap) {
        Log::Error("game start-up: no Bootstrap in the scene; the managers were not added");
        return;
    }
    QVGameplay::OfflineEarningsPopUp::RegisterTemplate();
    QVGameplay::UpgradeManager::SetOfflineEarningsPresenter(&QVGameplay::OfflineEarningsPopUp::Presenter());
    // The prize box is switched off, so nothing opens these and no cosmetic manager is made; their
    // resource paths still resolve.
    QVGameplay::PopUpCosmeticUnlock::RegisterTemplate();
    QVGameplay::PopUpProgressReward::RegisterTemplate();

    std::vector<GameObject*> order;
    const auto listed = [&](const char* name) {
        GameObject* object = scene.CreateGameObject(name);
        object->SetActive(false);
        order.push_back(object);
        return object;
    };
    listed("ClientGameSettings")
        ->AddComponent<ClientGameSettings>(data.settings.gameplay, data.settings.ai, data.settings.economy);
    listed("DataStore")->AddComponent<DataStore>();
    listed("SimpleBank")->AddComponent<QVGameplay::SimpleBank>();
    listed("GameProgressManager")->AddComponent<QVGameplay::GameProgressManager>();
    listed("UpgradeManager")->AddComponent<QVGameplay::UpgradeManager>();
    // The army before the game manager: the game manager's set-up pushes the first game screen, whose
    // weapon handler hides the drawing area once everyone is armed, and must therefore run after the
    // army's, which does the arming. Handlers run in the order they subscribed.
    listed("ArmyManager")->AddComponent<ArmyManager>()->SetEnemyStats(data.enemyStats);
    listed("GameManager")->AddComponent<GameManager>()->SetUpgradeDefinitions(&data.upgrades);
    listed("LevelManager")->AddComponent<LevelManager>()->SetLevels(data.levels.levels, data.levels.loopBackXLevels);
    bootstrap->AddToStartUpList(order);

    scene.CreateGameObject("EconomyDriverState")->AddComponent<EconomyDriverState>();
}

}  // namespace GameStartup
