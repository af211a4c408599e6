/*
 * Places both armies on one stage of the level. InitiaiseStage stores the enemies and the index,
 * and must run before ActivateStage or RestartStage uses them. Activation prepares the castle or
 * spawns enemies, then SpawnFriendliesInLine walks survivors to their new places and fills the
 * rest with new soldiers. Once the walkers have arrived, a routine asks the army manager to check
 * whether all are equipped. The army manager supplies the soldiers, their counts and the army
 * size.
 */
#include "game/levels/stage_controller.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"
#include "game/army/army_manager.h"
#include "game/army/enemy_soldier.h"
#include "game/army/friendly_soldier.h"
#include "game/levels/castle_controller.h"

void StageController::InitiaiseStage(std::vector<LevelScriptable::EnemySpawnData> enemySpawnData, int stageIndex) {
    m_enemySpawnDatas = std::move(enemySpawnData);
    m_stageIndex = stageIndex;
}

void StageController::SetCastleController(CastleController* castle) { m_castleController = castle; }

CastleController* StageController::GetCastleController() const { return m_castleController.Get(); }

void StageController::ActivateStage() {
    if (CastleController* castle = GetCastleController()) {
        castle->Initialise();
    } else {
        SpawnEnemies();
    }
    SpawnFriendliesInLine();
}

// Clearing comes first because SpawnFriendliesInLine counts the living: with none left, it spawns
// the whole line at the current army size. On the castle stage the enemy list is empty, so
// SpawnEnemies adds nobody.
void StageController::RestartStage() {
    ArmyManager::Instance()->ClearStage(m_stageIndex);
    SpawnEnemies();
    SpawnFriendliesInLine();
}

void StageController::CleanStage() { ArmyManager::Instance()->ClearStage(m_stageIndex); }

int StageController::ArmySize() { return ArmyManager::Instance()->ArmySize(); }

// The team must be 0 or 1, as it indexes the array directly. Without a spawn point the stage's own
// position is used.
Vec3 StageController::GetTeamSpawnPos(int team) const {
    const Ref<GameObject>& point = m_teamSpawnPoints[static_cast<size_t>(team)];
    return point ? point->GetTransform().Position() : GetTransform().Position();
}

Transform* StageController::EnemySpawnPoint(int index) const {
    GameObject* group = m_teamSpawnPoints[ArmyManager::ENEMY_ID].Get();
    if (!group) return nullptr;
    // A spawn index is the position among the group's children, so reordering them in the template
    // moves the enemies of authored levels.
    const std::vector<Transform*>& points = group->GetTransform().Children();
    if (index < 0 || static_cast<size_t>(index) >= points.size()) return nullptr;
    return points[static_cast<size_t>(index)];
}

// Spreads the line evenly between x -5 and 5. For four soldiers the spacing is 10 / 5 = 2, which
// gives x -3, -1, 1 and 3. The remainder wraps higher numbers round, so member 4 stands at -3
// again. numSpawning must not be zero, because it is the divisor of that remainder.
Vec3 StageController::GetUnitPosition(int teamId, int memberNumber, int numSpawning) const {
    const float width = 2.0f * static_cast<float>(MAX_X_SPAWN);
    const float spacing = width / std::abs(static_cast<float>(numSpawning + 1));
    const float x = spacing * static_cast<float>(memberNumber % numSpawning + 1) - static_cast<float>(MAX_X_SPAWN);
    const Vec3 origin = GetTeamSpawnPos(teamId);
    return {x, origin.y, origin.z};
}

float StageController::SafeLineZ() const {
    return m_safeLine ? m_safeLine->GetTransform().Position().z : GetTransform().Position().z;
}

void StageController::SpawnEnemies() {
    ArmyManager* army = ArmyManager::Instance();
    for (const LevelScriptable::EnemySpawnData& entry : m_enemySpawnDatas) {
        auto* enemy = dynamic_cast<EnemySoldier*>(army->SpawnUnit(ArmyManager::ENEMY_ID, GetTransform()));
        if (!enemy) continue;
        enemy->AssignWeapon(entry.enemyWeapon);
        // The level file is checked against the template's 14 points, so a missing one is a
        // template fault; the enemy then stands at the group's origin rather than nowhere.
        Transform* point = EnemySpawnPoint(entry.spawnPositionIndex);
        Transform& body = enemy->GetTransform();
        body.SetPosition(point ? point->Position() : GetTeamSpawnPos(ArmyManager::ENEMY_ID));
        // Turns the enemy right round from the direction it was spawned facing.
        body.SetRotation(Rotation::LookRotation(-body.Forward()));
    }
}

void StageController::SpawnFriendliesInLine() {
    ArmyManager* army = ArmyManager::Instance();
    const int alive = army->GetTeamAliveCount(ArmyManager::FRIENDLY_ID);
    const int n = ArmySize();
    if (alive > 0) {
        // Any gap in the line, from a death or a larger army, sends the survivors to wait for
        // weapons on arrival; only a full line goes straight on to search or to attack the castle.
        const bool allSurvived = alive == n;
        const bool castle = IsCastleStage();
        // A copy: arriving soldiers do not change the list, but a death during the walk would.
        auto line = std::make_shared<LineUp>();
        line->walkers = army->GetAllAliveUnits(ArmyManager::FRIENDLY_ID);
        line->arrived.assign(line->walkers.size(), false);
        for (size_t i = 0; i < line->walkers.size(); ++i) {
            SoldierBase* soldier = line->walkers[i].Get();
            if (!soldier) continue;
            const Ref<SoldierBase> walker(soldier);
            // Places are worked out for the full army n, not for the survivors. With n = 4 and
            // three alive, the walkers go to x -3, -1 and 1, and the loop below puts the new
            // soldier at 3. The callback shares ownership of the line, so it stays valid however
            // late a soldier arrives.
            soldier->RunToPoint(GetUnitPosition(ArmyManager::FRIENDLY_ID, static_cast<int>(i), n), [=] {
                if (walker) {
                    const States::AIState next = !allSurvived ? States::AIState::WAITING_FOR_WEAPON
                                                 : castle     ? States::AIState::CASTLE_DESTROY
                                                              : States::AIState::SEARCHING;
                    walker->ForceStateChange(next);
                }
                line->arrived[i] = true;
            });
        }
        StartRoutine(CheckEquippedOnceLinedUp(line));
    }
    for (int k = alive; k < n; ++k) {
        auto* friendly = dynamic_cast<FriendlySoldier*>(army->SpawnUnit(ArmyManager::FRIENDLY_ID, GetTransform()));
        if (!friendly) continue;
        friendly->GetTransform().SetPosition(GetUnitPosition(ArmyManager::FRIENDLY_ID, k, n));
        StartRoutine(ShowRingNextFrame(friendly, k));
    }
}

bool StageController::LineUp::Complete() const {
    // A walker that is gone or dead does not hold up the line, and an empty line is complete.
    for (size_t i = 0; i < walkers.size(); ++i) {
        if (walkers[i] && !walkers[i]->IsDead() && !arrived[i]) return false;
    }
    return true;
}

// A walker struck down on the way (a blow landing in the frame its stage was cleared) never
// arrives; the line is complete once everyone still standing has, so the battle still starts.
Routine StageController::CheckEquippedOnceLinedUp(std::shared_ptr<LineUp> line) {
    while (!line->Complete()) co_await NextFrame();
    co_await NextFrame();
    ArmyManager::Instance()->CheckAllPlayersEquipped();
}

Routine StageController::ShowRingNextFrame(Ref<FriendlySoldier> soldier, int memberNumber) {
    // The wait lets the whole line be spawned before the count is read. The ring then goes to the
    // soldier whose number equals the count: with a count of 0, member 0. The reference is tested
    // because the soldier may be gone by then.
    co_await NextFrame();
    if (!soldier) co_return;
    soldier->ToggleSelectionRing(ArmyManager::Instance()->NumSoldiersWaitingForWeapon() == memberNumber);
}

FriendlySoldier* StageController::TrySpawnAndReadyFriendly() {
    ArmyManager* army = ArmyManager::Instance();
    const int n = ArmySize();
    // Returns null when the line is already full, so the army cannot grow past its size here.
    if (army->GetTeamAliveCount(ArmyManager::FRIENDLY_ID) >= n) return nullptr;
    auto* friendly = dynamic_cast<FriendlySoldier*>(army->SpawnUnit(ArmyManager::FRIENDLY_ID, GetTransform()));
    if (!friendly) return nullptr;
    const int armed = army->NumSoldiersWaitingForWeapon();
    // The count serves as the place in the line, and only a soldier placed at 0 gets the ring at
    // once.
    friendly->GetTransform().SetPosition(GetUnitPosition(ArmyManager::FRIENDLY_ID, armed, n));
    friendly->ToggleSelectionRing(armed == 0);
    return friendly;
}
