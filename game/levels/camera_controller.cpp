#include "game/levels/camera_controller.h"

#include "engine/base/game_clock.h"
#include "engine/scene/game_object.h"
#include "game/flow/gameplay_events.h"
#include "game/levels/level_manager.h"
#include "game/levels/stage_controller.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"

void CameraController::Awake() {
    m_startPos = GetTransform().Position();
    GameplayEvents::StageClearedEvent.Subscribe<&CameraController::HandleStageCleared>(this);
    GameplayEvents::LevelGeneratedEvent.Subscribe<&CameraController::HandleLevelGenerated>(this);
    GameplayEvents::BattleStartEvent.Subscribe<&CameraController::HandleBattleStart>(this);
}

void CameraController::OnDestroy() {
    GameplayEvents::StageClearedEvent.Unsubscribe<&CameraController::HandleStageCleared>(this);
    GameplayEvents::LevelGeneratedEvent.Unsubscribe<&CameraController::HandleLevelGenerated>(this);
    GameplayEvents::BattleStartEvent.Unsubscribe<&CameraController::HandleBattleStart>(this);
    BaseBehaviour::OnDestroy();
}

Vec3 CameraController::GetNewPosition() const {
    const float stage = static_cast<float>(QVGameplay::GameProgressManager::CurrentStage());
    return m_startPos + Vec3(0.0f, 0.0f, LevelManager::STAGE_LENGTH * stage);
}

void CameraController::PopCameraToStage() { GetTransform().SetPosition(GetNewPosition()); }

void CameraController::HandleBattleStart() {
    m_battleStarted = true;
    if (!m_transitionRoutine.IsRunning()) StartRoutine(MoveToBattlePosition());
}

void CameraController::HandleStageCleared(StageController* stageController) {
    const Ref<StageController> cleared(stageController);
    m_transitionRoutine = StartRoutine(TransitionToNextStage([cleared] {
        if (cleared) cleared->CleanStage();
    }));
}

Routine CameraController::MoveToBattlePosition() {
    const Vec3 start = GetTransform().Position();
    const Vec3 end = start + Vec3(0.0f, 0.0f, BATTLE_Z_POS_OFFSET);
    float timer = 0.0f;
    while (timer < MOVE_TO_BATTLE_POS_TIME) {
        timer += Time::DeltaTime();
        GetTransform().SetPosition(Mathf::Lerp(start, end, timer / MOVE_TO_BATTLE_POS_TIME));
        co_await NextFrame();
    }
    GetTransform().SetPosition(end);
    m_battleStarted = false;
}

Routine CameraController::TransitionToNextStage(std::function<void()> onComplete) {
    const Vec3 start = GetTransform().Position();
    const Vec3 end = GetNewPosition();
    float timer = 0.0f;
    do {
        timer += Time::DeltaTime();
        GetTransform().SetPosition(Mathf::Lerp(start, end, timer / TRANSITION_TIME));
        co_await NextFrame();
    } while (timer < TRANSITION_TIME);
    if (onComplete) onComplete();
    m_transitionRoutine = RoutineHandle();
    if (m_battleStarted) StartRoutine(MoveToBattlePosition());
}
