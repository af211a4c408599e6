// StageController: the root of one stage of a level, a 30-deep stretch of ground cloned from a
// stage template. It knows where each side stands, where the safe line is, which enemies to place
// and whether it is the castle stage. Activating it places the enemies and lines up the friendly
// army; restarting it clears both sides first. It owns nothing it spawns: the soldiers are children
// of the stage object, so they go with it, and the army manager's registry only refers to them.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "core/base_behaviour.h"
#include "engine/base/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "game/levels/level_scriptable.h"

class CastleController;
class FriendlySoldier;
class SoldierBase;

class StageController final : public QVCore::BaseBehaviour {
public:
    static constexpr int MAX_X_SPAWN = 5;   // the friendly line spans world x -5..5, ends excluded
    static constexpr int NUM_SPAWN_TEAMS = 2;

    // The template's authored parts: the friendly origin, the enemy spawn group, the safe line and,
    // on the castle stage, the castle.
    void SetTeamSpawnPoint(int team, GameObject* point) { m_teamSpawnPoints[static_cast<size_t>(team)] = point; }
    void SetSafeLine(GameObject* safeLine) { m_safeLine = safeLine; }
    // Only the castle stage has one; its presence is what makes a stage the castle stage.
    void SetCastleController(CastleController* castle);

    void InitiaiseStage(std::vector<LevelScriptable::EnemySpawnData> enemySpawnData, int stageIndex);
    void ActivateStage();
    void RestartStage();
    void CleanStage();
    FriendlySoldier* TrySpawnAndReadyFriendly();
    void SpawnEnemies();
    void SpawnFriendliesInLine();

    float SafeLineZ() const;
    bool IsCastleStage() const { return GetCastleController() != nullptr; }
    CastleController* GetCastleController() const;
    Vec3 GetTeamSpawnPos(int team) const;
    Vec3 GetUnitPosition(int teamId, int memberNumber, int numSpawning) const;
    Transform* EnemySpawnPoint(int index) const;
    int StageIndex() const { return m_stageIndex; }

private:
    static int ArmySize();
    // The survivors walking into the new line, and which of them have arrived.
    struct LineUp {
        std::vector<Ref<SoldierBase>> walkers;
        std::vector<bool> arrived;
        bool Complete() const;
    };
    Routine CheckEquippedOnceLinedUp(std::shared_ptr<LineUp> line);
    Routine ShowRingNextFrame(Ref<FriendlySoldier> soldier, int memberNumber);

    std::array<Ref<GameObject>, NUM_SPAWN_TEAMS> m_teamSpawnPoints;
    Ref<GameObject> m_safeLine;
    Ref<CastleController> m_castleController;
    std::vector<LevelScriptable::EnemySpawnData> m_enemySpawnDatas;
    int m_stageIndex = 0;
};
