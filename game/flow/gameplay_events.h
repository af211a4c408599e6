// GameplayEvents: the game's static bus. Managers announce the moments of a level here (built,
// weapon drawn, stage started, cleared, failed, reset, battle started, drawing cleared, stroke
// rejected, game started, a fallen friendly replaced) and whoever cares subscribes one of its own
// methods:
//
//     GameplayEvents::BattleStartEvent.Subscribe<&CameraController::OnBattleStart>(this);
//     GameplayEvents::BattleStartEvent.Unsubscribe<&CameraController::OnBattleStart>(this);   // OnDestroy
//
// Sends are synchronous, on the main thread, in registration order, over the list as it stood when
// the send began (see GameplayEvent). Nothing is queued; the bus keeps no other state. The last
// five events have no "Event" suffix and nothing raises them; RestartedGame is raised by
// SendRestartGameEvent. The names are kept as they are because other code knows them by name.
#pragma once
#include "game/flow/gameplay_event.h"

class GameObject;
class StageController;

class GameplayEvents {
public:
    using BasicDelegate = void();
    using WeaponDelegate = void(GameObject* go, float weight);
    using StageControllerDelegate = void(StageController* stageController);

    static inline GameplayEvent<BasicDelegate> LevelGeneratedEvent;
    static inline GameplayEvent<WeaponDelegate> WeaponCreatedEvent;
    static inline GameplayEvent<StageControllerDelegate> StageStartedEvent;
    static inline GameplayEvent<StageControllerDelegate> StageClearedEvent;
    static inline GameplayEvent<StageControllerDelegate> StageFailedEvent;
    static inline GameplayEvent<StageControllerDelegate> StageResetEvent;
    static inline GameplayEvent<BasicDelegate> BattleStartEvent;
    static inline GameplayEvent<BasicDelegate> ClearDrawingEvent;
    static inline GameplayEvent<BasicDelegate> StrokeRejectedEvent;   // let go too short to arm anyone
    static inline GameplayEvent<BasicDelegate> LevelComplete;
    static inline GameplayEvent<BasicDelegate> StageComplete;
    static inline GameplayEvent<BasicDelegate> GameOver;
    static inline GameplayEvent<BasicDelegate> RestartedGame;
    static inline GameplayEvent<BasicDelegate> GameStarted;
    // With respawning on (aiRespawn), unarmed friendlies joined the current stage's line in place of
    // fallen ones: the drawing area must come back for them, or the line could never be armed.
    static inline GameplayEvent<BasicDelegate> FriendlyReplacedEvent;

    static void SendLevelGeneratedEvent() { LevelGeneratedEvent.Send(); }
    static void SendWeaponCreatedEvent(GameObject* weaponObject, float weight) { WeaponCreatedEvent.Send(weaponObject, weight); }
    static void SendStageStartedEvent(StageController* stageController) { StageStartedEvent.Send(stageController); }
    static void SendStageClearedEvent(StageController* stageController) { StageClearedEvent.Send(stageController); }
    static void SendStageFailedEvent(StageController* stageController) { StageFailedEvent.Send(stageController); }
    static void SendStageResetEvent(StageController* stageController) { StageResetEvent.Send(stageController); }
    static void SendBattleStartEvent() { BattleStartEvent.Send(); }
    static void SendClearDrawingEvent() { ClearDrawingEvent.Send(); }
    static void SendStrokeRejectedEvent() { StrokeRejectedEvent.Send(); }
    static void SendLevelCompleteEvent() { LevelComplete.Send(); }
    static void SendStageCompleteEvent() { StageComplete.Send(); }
    static void SendGameOverEvent() { GameOver.Send(); }
    static void SendRestartGameEvent() { RestartedGame.Send(); }
    static void SendGameStartedEvent() { GameStarted.Send(); }
    static void SendFriendlyReplacedEvent() { FriendlyReplacedEvent.Send(); }
};
