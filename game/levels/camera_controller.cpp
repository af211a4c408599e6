/*
 * Drives the camera's position from three gameplay events and a set of per-frame routines. A built
 * level snaps it to the current stage, a battle start pushes it forward, and a cleared stage
 * glides it onward. The push hands over to the castle follow when the active stage has a castle.
 * The routines share m_battleStarted, which lets a battle start during a glide wait for the
 * glide's end, and m_framingZ, which records what the follow alone has added.
 */
#include "game/levels/camera_controller.h"

#include <algorithm>

#include "engine/base/game_clock.h"
#include "engine/render/view_framing.h"
#include "engine/scene/game_object.h"
#include "game/army/army_manager.h"
#include "game/army/soldier_base.h"
#include "game/flow/gameplay_events.h"
#include "game/levels/castle_controller.h"
#include "game/levels/level_manager.h"
#include "game/levels/stage_framing.h"
#include "game/levels/stage_controller.h"
#include "toolkit/gameplay/progression/game_progress_manager.h"

void CameraController::Awake() {
    // Each stage position is an offset from this one, so it is taken before any event can move the
    // camera.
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
    // Stage 0 is the start position itself; stage 2 lies two STAGE_LENGTHs further along z, at the
    // same height.
    const float stage = static_cast<float>(QVGameplay::GameProgressManager::CurrentStage());
    return m_startPos + Vec3(0.0f, 0.0f, LevelManager::STAGE_LENGTH * stage);
}

float CameraController::FramingZ(float groundZ) const {
    const Vec3 forward = GetTransform().Forward();
    if (forward.y > -1e-4f) return GetTransform().Position().z;   // not looking down: nowhere to frame
    // Follows the view direction down to the ground at y = 0. From height 10 with forward (0,
    // -0.6, 0.8) it travels 10 x 0.8 / 0.6, about 13.3 units of z, so the camera belongs 13.3
    // before groundZ.
    return groundZ - GetTransform().Position().y * forward.z / -forward.y;
}

void CameraController::PopCameraToStage() {
    // Stopped before the snap, or the castle follow would carry on from the new position.
    StopBattleMove();
    ViewFraming::Instance().Clear();
    GetTransform().SetPosition(GetNewPosition());
}

void CameraController::StopBattleMove() {
    if (m_battleRoutine.IsRunning()) StopRoutine(m_battleRoutine);
    m_battleRoutine = RoutineHandle();
    m_framingZ = 0.0f;
}

void CameraController::HandleBattleStart() {
    m_battleStarted = true;
    const StageController* stage = LevelManager::HasInstance() ? LevelManager::Instance()->ActiveStageController() : nullptr;
    if (const StageFraming* framing = stage ? stage->GetComponent<StageFraming>() : nullptr) ViewFraming::Instance().FrameTo(framing->Frame());
    // During a glide only the flag is left set; TransitionToNextStage reads it at its end and
    // starts the push then.
    if (!m_transitionRoutine.IsRunning()) StartRoutine(MoveToBattlePosition());
}

void CameraController::HandleStageCleared(StageController* stageController) {
    StopBattleMove();
    ViewFraming::Instance().FrameTo(ViewFrame());
    // The stage is cleaned only after the glide, so it is held as a Ref and tested then, in case
    // it has been destroyed meanwhile.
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
    // Lands exactly on the end, however long the last frame was.
    GetTransform().SetPosition(end);
    m_battleStarted = false;
    const StageController* stage = LevelManager::HasInstance() ? LevelManager::Instance()->ActiveStageController() : nullptr;
    if (const CastleController* castle = stage ? stage->GetCastleController() : nullptr) {
        m_battleRoutine = StartRoutine(FollowFrontToCastle(castle->GetTransform().Position().z));
    }
}

// Only reads the soldiers: the camera never changes the battle.
Routine CameraController::FollowFrontToCastle(float castleZ) {
    const float endZ = FramingZ(castleZ);
    while (GetTransform().Position().z < endZ) {
        // With no living friendlies the target falls far behind the camera, which then stays where
        // it is.
        float front = -1e9f;
        if (ArmyManager::HasInstance()) {
            for (const Ref<SoldierBase>& soldier : ArmyManager::Instance()->GetAllAliveUnits(ArmyManager::FRIENDLY_ID)) {
                if (soldier) front = std::max(front, soldier->GetTransform().Position().z);
            }
        }
        Vec3 position = GetTransform().Position();
        // A front at z 30 asks for 22, eight units behind, but never for more than endZ.
        const float target = std::min(endZ, front - CASTLE_FOLLOW_DISTANCE);
        // Forward only: when the foremost soldier falls and the front drops back, the camera waits
        // instead of retreating.
        if (target > position.z) {
            const float moved = Mathf::MoveTowards(position.z, target, CASTLE_FOLLOW_SPEED * Time::DeltaTime());
            // Adds the distance really moved, so BattleViewPoint can subtract exactly that and
            // stay at the end of the push.
            m_framingZ += moved - position.z;
            position.z = moved;
            GetTransform().SetPosition(position);
        }
        co_await NextFrame();
    }
    m_battleRoutine = RoutineHandle();
}

Routine CameraController::TransitionToNextStage(std::function<void()> onComplete) {
    const Vec3 start = GetTransform().Position();
    const Vec3 end = GetNewPosition();
    float timer = 0.0f;
    // The time is tested after the move, so the step that reaches TRANSITION_TIME is still
    // applied.
    do {
        timer += Time::DeltaTime();
        GetTransform().SetPosition(Mathf::Lerp(start, end, timer / TRANSITION_TIME));
        co_await NextFrame();
    } while (timer < TRANSITION_TIME);
    // Runs while the transition handle is still held, so a battle start raised by the cleaning
    // only sets the flag, and the push is started once, below.
    if (onComplete) onComplete();
    m_transitionRoutine = RoutineHandle();
    if (m_battleStarted) StartRoutine(MoveToBattlePosition());
}
