// ArmyManager: the registry of every living soldier of the level, by stage and by side, and what
// happens around them: cloning soldiers for a stage, handing each drawn weapon to the next friendly
// in line and starting the battle once all are armed, every death (ragdoll, the coin for a kill,
// the stage's outcome, a replacement when respawning is on), and the stored enemy bonuses that each
// outcome moves. The lists hold soldiers in the order they were added, which is the arming order:
// survivors of the last stage are appended before the new recruits, so the armed stand in front.
#pragma once
#include <map>
#include <vector>

#include "core/singleton_component.h"
#include "engine/base/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/templates.h"
#include "game/army/level_battlefield.h"
#include "game/flow/client_game_settings.h"
#include "game/levels/level_scriptable.h"

class FriendlySoldier;
class SoldierBase;
class Transform;

class ArmyManager final : public QVCore::SingletonComponent<ArmyManager> {
public:
    static constexpr int FRIENDLY_ID = 0;
    static constexpr int ENEMY_ID = 1;
    static constexpr int NUM_TEAMS = 2;
    static constexpr float DEBUG_SPAWN_DELAY = 0.5f;

    using TeamLists = std::map<int, std::vector<Ref<SoldierBase>>>;

    struct Templates {
        TemplateBuilder friendlySoldier;
        TemplateBuilder enemySoldier;
        TemplateBuilder friendlyRagdoll;   // each side falls in its own colours
        TemplateBuilder enemyRagdoll;
        TemplateBuilder worldCoin;
    };

    void SetTemplates(Templates templates) { m_templates = std::move(templates); }
    void SetEnemyStats(std::vector<EnemyAiDefaultStats> stats) { m_enemyStats = std::move(stats); }

    void Init() override;
    void OnDestroy() override;

    const ClientGameSettings& Settings() const;
    int ArmySize() const;   // the army_size upgrade's value, truncated

    void HandleLevelGeneratedEvent();
    void HandleWeaponCreatedEvent(GameObject* go, float weight);

    SoldierBase* SpawnUnit(int teamID, Transform& stageTransform);
    std::vector<Ref<SoldierBase>>& GetAllAliveUnits(int myTeam);
    std::vector<Ref<SoldierBase>>* GetAllOpposingUnits(int myTeam);
    std::vector<SoldierBase*> GetAllClosestOpposingUnits(int myTeam, const Vec3& posToCheck);
    int GetTeamAliveCount(int teamId);
    const EnemyAiDefaultStats* GetStatsFromWeaponType(LevelScriptable::Weapons weapon) const;
    bool DoAllAlivePlayersHaveWeapons();
    int GetPlayersWithoutWeaponsCount();
    int NumSoldiersWaitingForWeapon();   // the number of armed friendlies, despite the name
    bool CanPlayerSpawnUnits() const { return m_canPlayerSpawnUnits; }
    bool DidAllSurviveLastStage() const { return m_allFriendlySurvived; }
    // A friendly died on the stage that came before this stage start (a loss, or a clear with one);
    // read while the stage start is sent, forgotten right after it.
    bool DidAFriendlyFallLastStage() const { return m_friendlyFell; }
    const std::map<int, TeamLists>& Registry() const { return m_armySoldiers; }

    void GiveNextPlayerAWeapon(GameObject* weapon, float weaponWeight, bool changeState);
    void CheckAllPlayersEquipped();
    void CheckCanPlayerDraw();

    void SoldierKilled(SoldierBase* soldierBase, int team);
    void GiveMoneyForKill();
    void CheckStageClear();
    void CheckStageFailed();
    void UpdateEnemyMultipliers(bool increase, bool playerWonStage);

    void FriendlySurvivedStage(SoldierBase* friendly, int stageSurvived);
    void ClearStage(int stageNum);
    void KillAllTeam(int teamID);

private:
    static bool ValidTeam(int teamID);
    TeamLists& CurrentStageLists();
    void SpawnRagdoll(SoldierBase& fromSolder);
    void SpawnCoin(const Vec3& deathPoint);
    Routine DelaySpawnFriendly(std::function<void()> callback);

    LevelBattlefield m_battlefield;
    Templates m_templates;
    std::vector<EnemyAiDefaultStats> m_enemyStats;
    std::map<int, TeamLists> m_armySoldiers;
    bool m_canPlayerSpawnUnits = true;
    RoutineHandle m_trySpawnPlayerRoutine;
    bool m_hasSpawnRoutine = false;
    bool m_allFriendlySurvived = false;
    int m_friendlyUnitSurvived = 0;
    bool m_friendlyFell = false;
};
