// CameraController: moves the game camera along the level's depth, and only along it. It snaps
// over the current stage when a level is built or a stage is reset, pushes forward into the
// battle when the battle starts, and glides on to the next stage when one is cleared. The end of
// that glide is the moment the cleared stage is cleaned, which is when the next stage formally
// starts; a battle that starts during the glide waits for it to end before the camera pushes in.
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

    void Awake() override;
    void OnDestroy() override;

    void PopCameraToStage();
    void ResetCamera() { PopCameraToStage(); }
    Vec3 GetNewPosition() const;

    void HandleBattleStart();
    void HandleStageCleared(StageController* stageController);
    void HandleLevelGenerated() { PopCameraToStage(); }

private:
    Routine MoveToBattlePosition();
    Routine TransitionToNextStage(std::function<void()> onComplete);

    Vec3 m_startPos{0.0f};
    bool m_battleStarted = false;
    RoutineHandle m_transitionRoutine;
};
