// SoldierBase: what every soldier, friendly or enemy, is to the level flow: a team, a stage, an
// AI state machine, health, and the moves the stage makes with it (walking into line, moving on
// to the next stage when its stage is cleared, dying). The fighting itself (swings, blows,
// knock-back, the AI states) grows on top of this; the army manager and the stage controller only
// use what is here.
#pragma once
#include <functional>

#include "core/base_behaviour.h"
#include "engine/base/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "game/ai/state_machine.h"

class NavAgent;
class NavObstacle;
class RigidBody;
class StageController;

class SoldierBase : public QVCore::BaseBehaviour {
public:
    static constexpr float RUN_TO_POINT_TIME = 1.5f;   // seconds of the walk into line

    SoldierBase();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    virtual void Config(int teamID);
    virtual void SetupStateMachine() {}
    virtual void HandleBattleStartEvent();
    virtual void CalculateHealth();
    virtual void DoDamage(float damageTaken, const std::function<void()>& soldierKilledCallback);
    void KillSoldier();

    void ForceStateChange(States::AIState forceState) { m_stateMachine.SetState(forceState); }
    int GetCurrentState() const { return m_stateMachine.GetState(); }
    StateMachine& AiStateMachine() { return m_stateMachine; }
    int TeamID() const { return m_teamID; }
    int SoldierStage() const { return m_soldierStage; }
    bool IsDead() const { return m_dead; }
    float CurrentHealth() const { return m_currentHealth; }
    float TotalHealth() const { return m_totalHealth; }

    // Walks the soldier to point over RUN_TO_POINT_TIME, then re-arms its machine and calls back.
    void RunToPoint(const Vec3& point, std::function<void()> callback);
    void ToggleNavComponents(bool moving);
    void SetBodyKinematic(bool isKinematic);

    void HandleStageClearedEvent(StageController* stageController);

protected:
    void ResetForNextStage();
    Routine RunToPointRoutine(Vec3 point, std::function<void()> callback);

    StateMachine m_stateMachine;
    Ref<NavAgent> m_agent;
    Ref<NavObstacle> m_navObstacle;
    Ref<RigidBody> m_body;
    int m_teamID = 0;
    int m_soldierStage = 0;
    bool m_canUpdate = false;
    bool m_dead = false;
    float m_totalHealth = 0.0f;
    float m_currentHealth = 0.0f;
};
