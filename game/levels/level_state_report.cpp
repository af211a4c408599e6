/*
 * Writes a snapshot of the level into the JSON state that the automation driver asks for. Awake
 * registers Fill as a state section and OnDestroy removes it with the token. Fill is static and
 * reads the managers anew on each call, checking that they exist, so it also gives a result before
 * a level is built. Parts that are absent are written as null, false or an empty array, so the
 * top-level keys stay the same.
 */
#include "game/levels/level_state_report.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/army/army_manager.h"
#include "game/army/friendly_soldier.h"
#include "game/flow/game_manager.h"
#include "game/levels/level_manager.h"
#include "game/levels/stage_controller.h"

namespace {

nlohmann::json Vector(const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

nlohmann::json Soldier(const SoldierBase& soldier, int stage) {
    // The cast gives null for a soldier that is not friendly; such a soldier is reported as armed.
    const auto* friendly = dynamic_cast<const FriendlySoldier*>(&soldier);
    const SoldierBase* target = soldier.TargetToAttack();
    nlohmann::json entry = {
        {"id", soldier.InstanceId()},
        {"team", soldier.TeamID()},
        {"stage", stage},
        {"state", States::Name(static_cast<States::AIState>(soldier.GetCurrentState()))},
        {"health", soldier.CurrentHealth()},
        {"total_health", soldier.TotalHealth()},
        {"has_weapon", friendly ? friendly->HasWeapon() : true},
        {"pos", Vector(soldier.GetTransform().Position())},
        {"target", target ? nlohmann::json(target->InstanceId()) : nlohmann::json()},
    };
    // This key is present only for a friendly soldier holding a weapon, so a reader must allow for
    // its absence.
    if (friendly && friendly->HasWeapon()) entry["weapon_weight"] = friendly->WeaponWeight();
    return entry;
}

}  // namespace

void LevelStateReport::Awake() { m_token = Automation::AddStateSection(Fill); }

void LevelStateReport::OnDestroy() {
    Automation::RemoveStateSection(m_token);
    BaseBehaviour::OnDestroy();
}

void LevelStateReport::Fill(nlohmann::json& state) {
    const LevelManager* levels = LevelManager::HasInstance() ? LevelManager::Instance() : nullptr;
    state["battle_started"] = levels && levels->BattleStarted();
    nlohmann::json stages = nlohmann::json::array();
    // Testing levels in the condition skips the loop when there is no manager.
    for (int i = 0; levels && i < levels->ActiveStageCount(); ++i) {
        if (const StageController* stage = levels->StageAt(i)) {
            // The index is written out because a stage that is gone is skipped, and the position
            // in the array would then no longer match it.
            stages.push_back({{"index", i}, {"id", stage->GetGameObject().Name()}, {"z", stage->GetTransform().Position().z}});
        }
    }
    state["stages"] = stages;
    const StageController* active = levels ? levels->ActiveStageController() : nullptr;
    // Null until a stage has started, even if stages are already built, since only StageStarted
    // sets the active one.
    state["active_stage"] = active ? nlohmann::json(active->StageIndex()) : nlohmann::json();
    const Camera* camera = Camera::Main();
    state["camera"] = camera ? Vector(camera->GetTransform().Position()) : nlohmann::json();
    const GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    // Each pointer depends on the one before, so a missing game manager also leaves the area null.
    const RectTransform* area = game ? game->DrawingAreaRect() : nullptr;
    if (area) {
        const UiRect rect = area->ScreenRect();
        state["drawing_rect"] = {{"x", rect.x}, {"y", rect.y}, {"w", rect.w}, {"h", rect.h}};
    } else {
        state["drawing_rect"] = nullptr;
    }
    // Shown is what the player can see and draw in now: not hidden, not off the screen, not sliding.
    state["drawing_shown"] = area && area->GetGameObject().ActiveInHierarchy() && area->Pressable();
    const GameScreen* screen = game ? game->CurrentGameScreen() : nullptr;
    state["upgrade_panel_open"] = screen && screen->UpgradePanelActive();
    nlohmann::json soldiers = nlohmann::json::array();
    if (ArmyManager::HasInstance()) {
        // The registry is grouped by stage, then by team; the stage key goes into each entry,
        // while the team is read from the soldier itself.
        for (const auto& [stage, teams] : ArmyManager::Instance()->Registry()) {
            for (const auto& [team, list] : teams) {
                for (const Ref<SoldierBase>& soldier : list) {
                    // The lists can hold references to soldiers that are gone or dead, and both
                    // are left out.
                    if (soldier && !soldier->IsDead()) soldiers.push_back(Soldier(*soldier, stage));
                }
            }
        }
    }
    state["soldiers"] = soldiers;
}
