/*
 * Keeps each stage's soldiers by team and turns spawns, weapon draws and deaths into stage
 * outcomes. Generating a level rebuilds the lists, SpawnUnit fills them, and each created weapon
 * arms the next friendly until the last one starts the battle. SoldierKilled takes the dead off
 * their list first, because the checks that follow decide a clear, a failure or a replacement from
 * what is left. Except where a stage number is passed in, lists are looked up by the stage current
 * at the moment of the call, so survivors have to be moved over before ClearStage destroys an old
 * stage's soldiers.
 */
#include "game/army/army_manager.h"

#include <algorithm>

#include "core/qorvin.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/army/enemy_soldier.h"
#include "game/army/friendly_soldier.h"
#include "engine/physics/rigid_body.h"
#include "game/army/ragdoll.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/project_upgrades.h"
#include "game/flow/reward_rule.h"
#include "game/levels/level_manager.h"
#include "game/levels/stage_controller.h"
#include "game/levels/world_coin.h"
#include "toolkit/gameplay/economy/economy_math.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay.h"
#include "toolkit/gameplay/progression/simple_bank.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"

using QVCore::Qorvin;
using QVGameplay::GameProgressManager;

namespace {
// The stored bonuses are read and written under the team ID as text, here "1", which keeps the
// enemy's values apart from those of other teams.
const std::string ENEMY_SUB_KEY = std::to_string(ArmyManager::ENEMY_ID);
}

void ArmyManager::Init() {
    Battlefield::SetCurrent(&m_battlefield);
    GameplayEvents::LevelGeneratedEvent.Subscribe<&ArmyManager::HandleLevelGeneratedEvent>(this);
    GameplayEvents::WeaponCreatedEvent.Subscribe<&ArmyManager::HandleWeaponCreatedEvent>(this);
}

void ArmyManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    // Cleared only while it still points here, so a battlefield that someone else has made current
    // since then is left in place.
    if (Battlefield::Current() == &m_battlefield) Battlefield::SetCurrent(nullptr);
    GameplayEvents::LevelGeneratedEvent.Unsubscribe<&ArmyManager::HandleLevelGeneratedEvent>(this);
    GameplayEvents::WeaponCreatedEvent.Unsubscribe<&ArmyManager::HandleWeaponCreatedEvent>(this);
}

const ClientGameSettings& ArmyManager::Settings() const { return *ClientGameSettings::Instance(); }

int ArmyManager::ArmySize() const {
    // Cut without a cast's undefined behaviour should the value be past an int.
    return QVGameplay::SaturateToInt32(QVGameplay::TruncateToInt64(QVGameplay::UpgradeManager::Instance()->GetValue(ProjectUpgrades::ARMY_SIZE, -1)));
}

bool ArmyManager::ValidTeam(int teamID) {
    if (teamID == FRIENDLY_ID || teamID == ENEMY_ID) return true;
    Log::Error(teamID, " is not a valid team ID");
    return false;
}

// Both map lookups insert what is missing: a stage that was never generated yields empty lists
// rather than an error. Callers may hold the reference while other stages are added, since map
// entries do not move, but not across the clear in HandleLevelGeneratedEvent.
ArmyManager::TeamLists& ArmyManager::CurrentStageLists() { return m_armySoldiers[GameProgressManager::CurrentStage()]; }

void ArmyManager::HandleLevelGeneratedEvent() {
    m_armySoldiers.clear();
    m_friendlyFell = false;
    const int stages = LevelManager::Instance()->ActiveStageCount();
    for (int k = 0; k < stages; ++k) m_armySoldiers[k] = TeamLists{{FRIENDLY_ID, {}}, {ENEMY_ID, {}}};
}

void ArmyManager::HandleWeaponCreatedEvent(GameObject* go, float weight) {
    // No state change is asked for here: a soldier armed early keeps its state until
    // CheckAllPlayersEquipped sends the whole line off together.
    GiveNextPlayerAWeapon(go, weight, false);
    CheckCanPlayerDraw();
}

// Returns null for a bad team, an unset template or a clone without a SoldierBase, and in those
// cases nothing is registered.
SoldierBase* ArmyManager::SpawnUnit(int teamID, Transform& stageTransform) {
    if (!ValidTeam(teamID)) return nullptr;
    const TemplateBuilder& builder = teamID == FRIENDLY_ID ? m_templates.friendlySoldier : m_templates.enemySoldier;
    if (!builder) return nullptr;
    GameObject* clone = stageTransform.GetGameObject().GetScene().Instantiate(builder, &stageTransform);
    SoldierBase* soldier = clone ? clone->GetComponent<SoldierBase>() : nullptr;
    if (!soldier) return nullptr;
    soldier->Config(teamID);
    CurrentStageLists()[teamID].push_back(soldier);
    // Has to follow the push, because the answer depends on the number of friendlies in the list.
    if (teamID == FRIENDLY_ID) CheckCanPlayerDraw();
    return soldier;
}

std::vector<Ref<SoldierBase>>& ArmyManager::GetAllAliveUnits(int myTeam) { return CurrentStageLists()[myTeam]; }

std::vector<Ref<SoldierBase>>* ArmyManager::GetAllOpposingUnits(int myTeam) {
    if (!ValidTeam(myTeam)) return nullptr;
    return &CurrentStageLists()[myTeam == FRIENDLY_ID ? ENEMY_ID : FRIENDLY_ID];
}

// Nearest first, with destroyed soldiers left out. The stable sort keeps soldiers at equal
// distance in registry order, so the result does not vary between calls.
std::vector<SoldierBase*> ArmyManager::GetAllClosestOpposingUnits(int myTeam, const Vec3& posToCheck) {
    std::vector<SoldierBase*> found;
    for (const Ref<SoldierBase>& soldier : CurrentStageLists()[myTeam == FRIENDLY_ID ? ENEMY_ID : FRIENDLY_ID]) {
        if (soldier) found.push_back(soldier.Get());
    }
    std::stable_sort(found.begin(), found.end(), [&](SoldierBase* a, SoldierBase* b) {
        return glm::distance(posToCheck, a->GetTransform().Position()) < glm::distance(posToCheck, b->GetTransform().Position());
    });
    return found;
}

// Counts list entries without looking at the references, so a soldier has to be taken off its list
// to stop counting.
int ArmyManager::GetTeamAliveCount(int teamId) { return static_cast<int>(CurrentStageLists()[teamId].size()); }

// The first match wins. The pointer leads into m_enemyStats, so replacing the stats with
// SetEnemyStats invalidates pointers handed out earlier.
const EnemyAiDefaultStats* ArmyManager::GetStatsFromWeaponType(LevelScriptable::Weapons weapon) const {
    for (const EnemyAiDefaultStats& stats : m_enemyStats) {
        if (stats.soldierType == weapon) return &stats;
    }
    return nullptr;
}

int ArmyManager::NumSoldiersWaitingForWeapon() {
    int armed = 0;
    for (const Ref<SoldierBase>& soldier : CurrentStageLists()[FRIENDLY_ID]) {
        if (auto* friendly = dynamic_cast<FriendlySoldier*>(soldier.Get()); friendly && friendly->HasWeapon()) ++armed;
    }
    return armed;
}

// Also true for an empty side, where 0 >= 0 holds.
bool ArmyManager::DoAllAlivePlayersHaveWeapons() { return NumSoldiersWaitingForWeapon() >= GetTeamAliveCount(FRIENDLY_ID); }

int ArmyManager::GetPlayersWithoutWeaponsCount() { return GetTeamAliveCount(FRIENDLY_ID) - NumSoldiersWaitingForWeapon(); }

// Drawing is allowed while someone is unarmed or there is room for another soldier. With an army
// size of 3, three friendlies of whom two are armed give true, three armed give false (3 < 3
// fails), two armed give true, and four give false whatever they carry.
void ArmyManager::CheckCanPlayerDraw() {
    const int n = GetTeamAliveCount(FRIENDLY_ID);
    const int s = ArmySize();
    if (n > s) {
        m_canPlayerSpawnUnits = false;
    } else if (DoAllAlivePlayersHaveWeapons()) {
        m_canPlayerSpawnUnits = n < s;
    } else {
        m_canPlayerSpawnUnits = true;
    }
}

void ArmyManager::GiveNextPlayerAWeapon(GameObject* weapon, float weaponWeight, bool changeState) {
    std::vector<Ref<SoldierBase>>& friendlies = CurrentStageLists()[FRIENDLY_ID];
    const int count = static_cast<int>(friendlies.size());
    // This works out to the number of armed friendlies, which is the index of the first unarmed
    // one as long as the armed stand in front. With five friendlies and two armed, 5 - 3 = 2 picks
    // the third. Adding an unarmed soldier ahead of an armed one would break this.
    const int i = count - GetPlayersWithoutWeaponsCount();
    if (i >= count) return;   // everyone is armed: the weapon stays where it was made
    auto* soldier = dynamic_cast<FriendlySoldier*>(friendlies[static_cast<size_t>(i)].Get());
    if (!soldier) return;
    soldier->EquipWeapon(weapon, weaponWeight);
    CheckAllPlayersEquipped();
    if (changeState) soldier->ForceStateChange(States::AIState::SEARCHING);
    // The ring moves on to the next in line; equipping has already switched it off on the soldier
    // just armed.
    if (i + 1 < static_cast<int>(friendlies.size())) {
        if (auto* next = dynamic_cast<FriendlySoldier*>(friendlies[static_cast<size_t>(i + 1)].Get())) next->ToggleSelectionRing(true);
    }
}

// Does nothing until the last friendly is armed. The states are forced before the battle start
// event goes out, so its subscribers find the soldiers already searching, or attacking the castle
// on a castle stage.
void ArmyManager::CheckAllPlayersEquipped() {
    if (!DoAllAlivePlayersHaveWeapons()) return;
    StageController* stage = LevelManager::Instance()->ActiveStageController();
    const bool castle = stage && stage->IsCastleStage();
    for (const Ref<SoldierBase>& soldier : CurrentStageLists()[FRIENDLY_ID]) {
        if (soldier) soldier->ForceStateChange(castle ? States::AIState::CASTLE_DESTROY : States::AIState::SEARCHING);
    }
    GameplayEvents::SendBattleStartEvent();
}

// Records a death but leaves the soldier's object alive, since the ragdoll and the coin still read
// its transform; destroying it is up to the caller. A null soldier is ignored, and any team other
// than the friendly one is handled as the enemy.
void ArmyManager::SoldierKilled(SoldierBase* soldierBase, int team) {
    if (!soldierBase) return;
    std::vector<Ref<SoldierBase>>& list = CurrentStageLists()[team];
    list.erase(std::remove(list.begin(), list.end(), Ref<SoldierBase>(soldierBase)), list.end());
    SpawnRagdoll(*soldierBase);
    if (team != FRIENDLY_ID) {
        SpawnCoin(soldierBase->GetTransform().Position());
        CheckStageClear();
        return;
    }
    m_friendlyFell = true;
    if (!Settings().gameplaySettings().aiRespawn) {
        CheckStageFailed();
        return;
    }
    // When the last friendly falls after a delayed replacement has been started, the side does not
    // wait: the routine is stopped and the stage refills the line at once.
    if (list.empty() && m_hasSpawnRoutine) {
        StopRoutine(m_trySpawnPlayerRoutine);
        if (StageController* stage = LevelManager::Instance()->ActiveStageController()) stage->SpawnFriendliesInLine();
        CheckCanPlayerDraw();
        GameplayEvents::SendFriendlyReplacedEvent();
        return;
    }
    m_trySpawnPlayerRoutine = StartRoutine(DelaySpawnFriendly([this] { CheckCanPlayerDraw(); }));
    m_hasSpawnRoutine = true;
}

void ArmyManager::SpawnRagdoll(SoldierBase& fromSolder) {
    const TemplateBuilder& ragdoll = fromSolder.TeamID() == FRIENDLY_ID ? m_templates.friendlyRagdoll : m_templates.enemyRagdoll;
    if (!ragdoll) return;
    Transform& body = fromSolder.GetTransform();
    // The ragdoll shares the soldier's parent, so it belongs to the same part of the scene, and
    // then takes over the soldier's position and rotation.
    GameObject* clone = GetGameObject().GetScene().Instantiate(ragdoll, body.Parent());
    if (!clone) return;
    clone->GetTransform().SetPosition(body.Position());
    clone->GetTransform().SetEulerAngles(body.EulerAngles());
    if (Ragdoll* fallen = clone->GetComponent<Ragdoll>()) fallen->PushBack();
}

void ArmyManager::SpawnCoin(const Vec3& deathPoint) {
    Camera* camera = Camera::Main();
    GameObject* clone = m_templates.worldCoin ? GetGameObject().GetScene().Instantiate(m_templates.worldCoin) : nullptr;
    WorldCoin* coin = clone ? clone->GetComponent<WorldCoin>() : nullptr;
    if (!coin) return;
    if (camera) clone->GetTransform().SetParent(&camera->GetTransform(), true);
    // The coin calls back later, when the manager may be gone; the reference lets the callback
    // find that out, which a captured raw pointer could not.
    const Ref<ArmyManager> self(this);
    coin->Config(deathPoint, [self] {
        if (self) self->GiveMoneyForKill();
    });
}

// Runs from the coin's callback, so the reward follows the level current at that moment, not at
// the kill.
void ArmyManager::GiveMoneyForKill() {
    QVGameplay::SimpleBank::Instance()->AddMoney(
        RewardRule::KillReward(Settings().economySettings(), GameProgressManager::CurrentLevel()));
}

void ArmyManager::CheckStageClear() {
    if (!CurrentStageLists()[ENEMY_ID].empty()) return;
    // Winning raises the enemy bonuses by the scaled step; the failure path below lowers them
    // instead.
    UpdateEnemyMultipliers(true, true);
    LevelManager::Instance()->StageCleared();
}

void ArmyManager::CheckStageFailed() {
    if (!CurrentStageLists()[FRIENDLY_ID].empty()) return;
    UpdateEnemyMultipliers(false, false);
    LevelManager::Instance()->StageFailed();
    QVGameplay::SimpleBank::Instance()->AddMoney(
        RewardRule::FailReward(Settings().economySettings(), GameProgressManager::CurrentLevel()));
}

void ArmyManager::UpdateEnemyMultipliers(bool increase, bool playerWonStage) {
    const ClientGameplaySettings& s = Settings().gameplaySettings();
    // The min-named settings are the caps; nothing bounds the bonuses from below.
    const auto step = [&](const char* key, float up, float down, float cap) {
        // The win multiplier scales increases only. With up = 2 and a multiplier of 1.5, a win
        // adds 3; a stored 8 under a cap of 10 then becomes min(11, 10) = 10. A loss with down = 1
        // takes that to 9.
        const float delta = increase ? (playerWonStage ? up * s.enemyWinIncreaseMultiplier : up) : -down;
        Qorvin::SetFloat(key, std::min(Qorvin::GetFloat(key, 0.0f, ENEMY_SUB_KEY) + delta, cap), ENEMY_SUB_KEY);
    };
    step(BucketGameplay::GLOBAL_DAMAGE_MULTIPLIER, s.enemyDamageIncrease, s.enemyDamageDecrease, s.enemyMinDamageValue);
    step(BucketGameplay::GLOBAL_HEALTH_MULTIPLIER, s.enemyHealthIncrease, s.enemyHealthDecrease, s.enemyMinHealthValue);
}

// Expects the current stage to have advanced already, as the soldier is moved from the survived
// stage's list to the end of the current one. The survivor is counted even if it was not found in
// the old list.
void ArmyManager::FriendlySurvivedStage(SoldierBase* friendly, int stageSurvived) {
    std::vector<Ref<SoldierBase>>& from = m_armySoldiers[stageSurvived][FRIENDLY_ID];
    const auto found = std::find(from.begin(), from.end(), Ref<SoldierBase>(friendly));
    if (found != from.end()) {
        from.erase(found);
        CurrentStageLists()[FRIENDLY_ID].push_back(friendly);
    }
    ++m_friendlyUnitSurvived;
    // Recomputed on each call, so with an army size of 3 it turns true at the third survivor.
    m_allFriendlySurvived = m_friendlyUnitSurvived == ArmySize();
}

// Destroys the soldiers directly instead of through SoldierKilled, so no ragdolls, coins or stage
// outcomes result.
void ArmyManager::ClearStage(int stageNum) {
    TeamLists& lists = m_armySoldiers[stageNum];
    for (int team : {FRIENDLY_ID, ENEMY_ID}) {
        for (const Ref<SoldierBase>& soldier : lists[team]) {
            if (soldier) Destroy(&soldier->GetGameObject());
        }
        lists[team].clear();
    }
    LevelManager::Instance()->StageStarted();
    // Reset only after StageStarted, so that code run by that call can still read how the last
    // stage went.
    m_allFriendlySurvived = false;
    m_friendlyUnitSurvived = 0;
    m_friendlyFell = false;
}

void ArmyManager::KillAllTeam(int teamID) {
    // SoldierKilled erases from the live list, which would invalidate a loop over it, hence the
    // copy.
    const std::vector<Ref<SoldierBase>> copy = CurrentStageLists()[teamID];
    for (const Ref<SoldierBase>& soldier : copy) {
        if (!soldier) continue;
        SoldierKilled(soldier.Get(), soldier->TeamID());
        Destroy(&soldier->GetGameObject());
    }
}

// The callback is taken by value so that the coroutine owns it across the wait. The stage is
// looked up after the delay, and the callback runs even if nobody was spawned.
Routine ArmyManager::DelaySpawnFriendly(std::function<void()> callback) {
    co_await Seconds(DEBUG_SPAWN_DELAY);
    StageController* stage = LevelManager::Instance()->ActiveStageController();
    const bool replaced = stage && stage->TrySpawnAndReadyFriendly();
    if (callback) callback();
    if (replaced) GameplayEvents::SendFriendlyReplacedEvent();
}
