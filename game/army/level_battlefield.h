// LevelBattlefield: the battlefield the soldiers ask while a level is played, answered by the army
// manager's registry and the level manager's stages. The army manager owns it and makes it the
// current one while it lives.
#pragma once
#include "game/army/battlefield.h"

class LevelBattlefield final : public Battlefield {
public:
    int CurrentStage() const override;
    int StageIndexOf(const StageController& stage) const override;
    std::vector<SoldierBase*> OpposingUnits(int myTeam) const override;
    const EnemyAiDefaultStats* StatsFor(LevelScriptable::Weapons weapon) const override;
    bool IsCastleStage() const override;
    Vec3 CastlePosition() const override;
    std::optional<float> SafeLineZ() const override;
    void SoldierKilled(SoldierBase& soldier, int team) override;
    void FriendlySurvivedStage(SoldierBase& friendly, int stageSurvived) override;
    Transform* NextStageTransform() const override;
    std::optional<Vec3> ViewerPosition() const override;
};
