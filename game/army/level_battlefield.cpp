/*
 * Answers the soldiers by passing each question or report on to the manager concerned, and keeps
 * no state of its own. The army manager is used directly, while the level and game managers are
 * checked for first. With no active stage, the stage queries fall back to false, the origin or an
 * empty optional.
 */
#include "game/army/level_battlefield.h"

#include "engine/scene/game_object.h"
#include "game/army/army_manager.h"
#include "game/army/soldier_base.h"
#include "engine/physics/rigid_body.h"
#include "game/flow/game_manager.h"
#include "game/levels/camera_controller.h"
#include "game/levels/castle_controller.h"
#include "game/levels/level_manager.h"
#include "game/levels/stage_controller.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"

namespace {

StageController* ActiveStage() {
    return LevelManager::HasInstance() ? LevelManager::Instance()->ActiveStageController() : nullptr;
}

}  // namespace

int LevelBattlefield::CurrentStage() const { return QVGameplay::GameProgressManager::CurrentStage(); }

int LevelBattlefield::StageIndexOf(const StageController& stage) const { return stage.StageIndex(); }

// Builds a fresh list of plain pointers on each call, leaving out entries whose reference is
// empty. The pointers don't follow a soldier's lifetime, so use the list at once rather than keep
// it. A team with no registered opponents gets an empty list.
std::vector<SoldierBase*> LevelBattlefield::OpposingUnits(int myTeam) const {
    std::vector<SoldierBase*> units;
    if (const std::vector<Ref<SoldierBase>>* opposing = ArmyManager::Instance()->GetAllOpposingUnits(myTeam)) {
        units.reserve(opposing->size());   // searched for many times a second: one allocation, not one per doubling
        for (const Ref<SoldierBase>& soldier : *opposing) {
            if (soldier) units.push_back(soldier.Get());
        }
    }
    return units;
}

const EnemyAiDefaultStats* LevelBattlefield::StatsFor(LevelScriptable::Weapons weapon) const {
    return ArmyManager::Instance()->GetStatsFromWeaponType(weapon);
}

bool LevelBattlefield::IsCastleStage() const {
    const StageController* stage = ActiveStage();
    return stage && stage->IsCastleStage();
}

// The origin is also the answer when there is no stage or no castle, so the position alone doesn't
// show that a castle exists.
Vec3 LevelBattlefield::CastlePosition() const {
    const StageController* stage = ActiveStage();
    const CastleController* castle = stage ? stage->GetCastleController() : nullptr;
    return castle ? castle->GetTransform().Position() : Vec3(0.0f);
}

// An empty optional keeps "no stage" distinct from a safe line at z = 0.
std::optional<float> LevelBattlefield::SafeLineZ() const {
    const StageController* stage = ActiveStage();
    return stage ? std::optional<float>(stage->SafeLineZ()) : std::nullopt;
}

void LevelBattlefield::SoldierKilled(SoldierBase& soldier, int team) { ArmyManager::Instance()->SoldierKilled(&soldier, team); }

// SoldierBase::ResetForNextStage reports here first, with the stage the soldier fought on, and
// only then reads CurrentStage and NextStageTransform to move it on.
void LevelBattlefield::FriendlySurvivedStage(SoldierBase& friendly, int stageSurvived) {
    ArmyManager::Instance()->FriendlySurvivedStage(&friendly, stageSurvived);
}

// On null, ResetForNextStage leaves the soldier under its present parent.
Transform* LevelBattlefield::NextStageTransform() const {
    StageController* next = LevelManager::HasInstance() ? LevelManager::Instance()->GeteNextStageController() : nullptr;
    return next ? &next->GetTransform() : nullptr;
}

// The camera's battle spot rather than the camera itself, so how a stage is framed never turns a body.
std::optional<Vec3> LevelBattlefield::ViewerPosition() const {
    const CameraController* camera = GameManager::HasInstance() ? GameManager::Instance()->GetCameraController() : nullptr;
    if (camera) return camera->BattleViewPoint();
    return MainCameraPosition();
}
