#include "game/flow/economy_driver_state.h"

#include "core/qorvin.h"
#include "engine/drive/automation.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"
#include "toolkit/gameplay/progression/simple_bank.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay.h"

using QVCore::Qorvin;
using namespace QVGameplay;

namespace {

// The enemy team's id as the save sub-key of its bonuses; friendlies ("0") never have one.
constexpr const char* ENEMY_TEAM_SUB_KEY = "1";

nlohmann::json Upgrades() {
    nlohmann::json upgrades = nlohmann::json::object();
    const UpgradeManager* manager = UpgradeManager::Instance();
    if (!manager) return upgrades;
    for (const std::string& key : manager->Keys()) {
        upgrades[key] = {{"level", manager->GetLevel(key)},
                         {"value", manager->GetValue(key, -1)},
                         {"cost", manager->GetCost(key, -1)},
                         {"capped", manager->IsAtLevelCap(key)}};
    }
    return upgrades;
}

}  // namespace

void EconomyDriverState::Fill(nlohmann::json& state) {
    state["level"] = GameProgressManager::CurrentLevel();
    state["stage"] = GameProgressManager::CurrentStage();
    const SimpleBank* bank = SimpleBank::Instance();
    state["coins"] = bank ? bank->Money() : int64_t{0};
    state["upgrades"] = Upgrades();
    state["enemy_bonus"] = {
        {"damage", Qorvin::GetFloat(BucketGameplay::GLOBAL_DAMAGE_MULTIPLIER, 0.0f, ENEMY_TEAM_SUB_KEY)},
        {"health", Qorvin::GetFloat(BucketGameplay::GLOBAL_HEALTH_MULTIPLIER, 0.0f, ENEMY_TEAM_SUB_KEY)}};
    state["failed_in_a_row"] = Qorvin::GetInt(BucketGameplay::NUM_TIMES_FAILED_WITHOUT_SUCCESS, 0);
}

void EconomyDriverState::Awake() {
    m_token = Automation::AddStateSection([](nlohmann::json& state) { Fill(state); });
    m_added = true;
}

void EconomyDriverState::OnDestroy() {
    if (m_added) Automation::RemoveStateSection(m_token);
    BaseBehaviour::OnDestroy();
}
