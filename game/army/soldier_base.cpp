#include "game/army/soldier_base.h"

#include "engine/base/game_clock.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/army/army_manager.h"
#include "game/flow/gameplay_events.h"
#include "game/levels/level_manager.h"
#include "game/levels/stage_controller.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"

SoldierBase::SoldierBase() : m_stateMachine(States::AIState::NUM_STATES) {}

void SoldierBase::Awake() {
    GameplayEvents::StageClearedEvent.Subscribe<&SoldierBase::HandleStageClearedEvent>(this);
    GameplayEvents::BattleStartEvent.Subscribe<&SoldierBase::HandleBattleStartEvent>(this);
}

void SoldierBase::OnDestroy() {
    GameplayEvents::StageClearedEvent.Unsubscribe<&SoldierBase::HandleStageClearedEvent>(this);
    GameplayEvents::BattleStartEvent.Unsubscribe<&SoldierBase::HandleBattleStartEvent>(this);
    BaseBehaviour::OnDestroy();
}

void SoldierBase::Config(int teamID) {
    m_teamID = teamID;
    SetupStateMachine();
    m_agent = GetComponent<NavAgent>();
    m_navObstacle = GetComponent<NavObstacle>();
    m_body = GetComponent<RigidBody>();
    m_dead = false;
    m_soldierStage = QVGameplay::GameProgressManager::CurrentStage();
    CalculateHealth();
    m_currentHealth = m_totalHealth;
    m_canUpdate = true;
}

void SoldierBase::Update() {
    if (!m_canUpdate) return;
    m_stateMachine.Update();
}

void SoldierBase::HandleBattleStartEvent() { CalculateHealth(); }

void SoldierBase::CalculateHealth() { m_totalHealth = ArmyManager::Instance()->Settings().aiSettings().baseAiHealth; }

void SoldierBase::DoDamage(float damageTaken, const std::function<void()>& soldierKilledCallback) {
    m_currentHealth -= damageTaken;
    if (m_currentHealth <= 0.0f) {
        KillSoldier();
        if (soldierKilledCallback) soldierKilledCallback();
    }
}

void SoldierBase::KillSoldier() {
    if (m_dead) return;
    m_stateMachine.SetState(States::AIState::DEAD);
    ArmyManager::Instance()->SoldierKilled(this, m_teamID);
    m_dead = true;
    Destroy(&GetGameObject());
}

void SoldierBase::ToggleNavComponents(bool moving) {
    if (m_agent) m_agent->SetEnabled(moving);
    if (m_navObstacle) m_navObstacle->SetEnabled(!moving);
}

void SoldierBase::SetBodyKinematic(bool isKinematic) {
    if (m_body) m_body->SetKinematic(isKinematic);
}

void SoldierBase::RunToPoint(const Vec3& point, std::function<void()> callback) {
    StartRoutine(RunToPointRoutine(point, std::move(callback)));
}

Routine SoldierBase::RunToPointRoutine(Vec3 point, std::function<void()> callback) {
    float timer = 0.0f;
    const Vec3 start = GetTransform().Position();
    Vec3 last = start;
    while (timer < RUN_TO_POINT_TIME) {
        timer += Time::DeltaTime();
        const Vec3 position = Mathf::Lerp(start, point, std::min(timer / RUN_TO_POINT_TIME, 1.0f));
        const Vec3 step = position - last;
        // A zero step has no direction; the soldier keeps facing the way it did.
        if (glm::length(step) > 1e-5f) GetTransform().SetRotation(Rotation::LookRotation(glm::normalize(step)));
        GetTransform().SetPosition(position);
        last = position;
        co_await NextFrame();
    }
    GetTransform().SetPosition(point);
    SetupStateMachine();
    if (callback) callback();
    m_canUpdate = true;
    m_stateMachine.Enable();
}

void SoldierBase::HandleStageClearedEvent(StageController* stageController) {
    if (m_teamID != ArmyManager::FRIENDLY_ID || !stageController || m_soldierStage != stageController->StageIndex()) return;
    m_stateMachine = StateMachine(States::AIState::NUM_STATES);
    ResetForNextStage();
}

void SoldierBase::ResetForNextStage() {
    m_stateMachine.Disable();
    ToggleNavComponents(false);
    if (m_navObstacle) m_navObstacle->SetEnabled(false);
    SetBodyKinematic(true);
    if (m_body) {
        m_body->SetVelocity(Vec3(0.0f));
        m_body->SetAngularVelocity(Vec3(0.0f));
    }
    ArmyManager::Instance()->FriendlySurvivedStage(this, m_soldierStage);
    m_soldierStage = QVGameplay::GameProgressManager::CurrentStage();
    if (StageController* next = LevelManager::Instance()->GeteNextStageController()) {
        GetTransform().SetParent(&next->GetTransform(), true);
    }
}
