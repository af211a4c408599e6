// CameraController: moves the game camera along the level's depth, and only along it. It snaps
// over the current stage when a level is built or a stage is reset, pushes forward into the
// battle when the battle starts, and glides on to the next stage when one is cleared. The end of
// that glide is the moment the cleared stage is cleaned, which is when the next stage formally
// starts; a battle that starts during the glide waits for it to end before the camera pushes in.
// On the castle stage the push goes on: the camera follows the friendlies' front as they march on
// the castle, until the wall's foot sits mid-screen with the boss on top of it below the top band.
#pragma once
#include <functional>

#include "core/base_behaviour.h"
#include "engine/base/math.h"
#include "engine/scene/routine.h"

class StageController;

class CameraController final : public QVCore::BaseBehaviour {
public:
    static constexpr float TRANSITION_TIME = 1.5f;
    static constexpr float BATTLE_Z_POS_OFFSET = 7.5f;
    static constexpr float MOVE_TO_BATTLE_POS_TIME = 1.5f;
    // How far behind the friendlies' front the camera keeps on the castle stage (their front then
    // sits in the lower part of the picture), and how fast it may close in.
    static constexpr float CASTLE_FOLLOW_DISTANCE = 8.0f;
    static constexpr float CASTLE_FOLLOW_SPEED = 4.0f;

    void Awake() override;
    void OnDestroy() override;

    void PopCameraToStage();
    void ResetCamera() { PopCameraToStage(); }
    Vec3 GetNewPosition() const;
    // Where the camera would be without what the castle framing adds: the spot the winners turn
    // to, so the framing never moves a body.
    Vec3 BattleViewPoint() const { return GetTransform().Position() - Vec3(0.0f, 0.0f, m_framingZ); }
    // The camera's z with the centre of the picture on the ground at groundZ (its height and tilt
    // as they are): where the castle stage's push ends, with the castle's foot there.
    float FramingZ(float groundZ) const;

    void HandleBattleStart();
    void HandleStageCleared(StageController* stageController);
    void HandleLevelGenerated() { PopCameraToStage(); }

private:
    Routine MoveToBattlePosition();
    Routine FollowFrontToCastle(float castleZ);
    void StopBattleMove();
    Routine TransitionToNextStage(std::function<void()> onComplete);

    Vec3 m_startPos{0.0f};
    bool m_battleStarted = false;
    RoutineHandle m_transitionRoutine;
    RoutineHandle m_battleRoutine;
    float m_framingZ = 0.0f;   // how far the castle framing has taken the camera past the push
};
