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
    if (!UpgradeManager::HasInstance()) return upgrades;
    const UpgradeManager* manager = UpgradeManager::Instance();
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
    // Asked before the start-up list has run, the fields read as a fresh start: a query must not
    // make a manager ahead of the one the start-up list is about to wake.
    const bool progress = GameProgressManager::HasInstance();
    state["level"] = progress ? GameProgressManager::CurrentLevel() : 0;
    state["stage"] = progress ? GameProgressManager::CurrentStage() : 0;
    state["coins"] = SimpleBank::HasInstance() ? SimpleBank::Instance()->Money() : int64_t{0};
    state["upgrades"] = Upgrades();
    state["enemy_bonus"] = {
        {"damage", Qorvin::GetFloat(BucketGameplay::GLOBAL_DAMAGE_MULTIPLIER, 0.0f, ENEMY_TEAM_SUB_KEY)},
        {"health", Qorvin::GetFloat(BucketGameplay::GLOBAL_HEALTH_MULTIPLIER, 0.0f, ENEMY_TEAM_SUB_KEY)}};
    state["failed_in_a_row"] = Qorvin::GetInt(BucketGameplay::NUM_TIMES_FAILED_WITHOUT_SUCCESS, 0);
    state["tutorial"] = {{"ftue_finished", Qorvin::GetBool(BucketGameplay::FTUE_FINISHED, false)},
                         {"death_ftue_finished", Qorvin::GetBool(BucketGameplay::FAIL_FTUE_FINISHED, false)}};
}

void EconomyDriverState::Awake() {
    m_token = Automation::AddStateSection([](nlohmann::json& state) { Fill(state); });
    m_added = true;
}

void EconomyDriverState::OnDestroy() {
    if (m_added) Automation::RemoveStateSection(m_token);
    BaseBehaviour::OnDestroy();
}
