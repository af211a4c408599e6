// Battlefield: what a soldier needs to know of the level around it: the stage being played, the
// other side's soldiers, whether a stage is the castle's, where the safe line is, and whom to tell
// of a death or of a survivor moving on. The army and level managers answer these for the real
// game; a test answers them itself, so the soldiers' rules can be tried without a whole level.
// One battlefield is current at a time; with none, a soldier asks nothing and reports to nobody.
#pragma once
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "game/levels/level_scriptable.h"

class SoldierBase;
class StageController;
class Transform;
struct EnemyAiDefaultStats;

class Battlefield {
public:
    virtual ~Battlefield() = default;

    static Battlefield* Current();
    static void SetCurrent(Battlefield* battlefield);

    virtual int CurrentStage() const = 0;
    virtual int StageIndexOf(const StageController& stage) const = 0;
    // The other side's living soldiers of the current stage, in registry order.
    virtual std::vector<SoldierBase*> OpposingUnits(int myTeam) const = 0;
    virtual const EnemyAiDefaultStats* StatsFor(LevelScriptable::Weapons weapon) const = 0;

    virtual bool IsCastleStage() const = 0;
    virtual Vec3 CastlePosition() const = 0;
    // The active stage's safe line (a z), none without an active stage.
    virtual std::optional<float> SafeLineZ() const = 0;
    // Strictly past the active stage's safe line.
    bool IsPastSafeZone(const Transform& transform) const;

    virtual void SoldierKilled(SoldierBase& soldier, int team) = 0;
    virtual void FriendlySurvivedStage(SoldierBase& friendly, int stageSurvived) = 0;
    // Where a survivor goes: the object of the stage that is now current.
    virtual Transform* NextStageTransform() const = 0;
    // The spot the player watches the current stage's battle from, which the winners turn to when
    // a level is won: by default the main camera's, none without one.
    virtual std::optional<Vec3> ViewerPosition() const { return MainCameraPosition(); }
    static std::optional<Vec3> MainCameraPosition();
};
