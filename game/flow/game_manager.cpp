/*
 * Connects the screens, the pencil's drawing area and the level code, which reach each other
 * through callbacks installed here. Init registers the upgrades, subscribes to the battle start,
 * opens the game screen and installs the callbacks; OnDestroy takes the subscription and callbacks
 * away again. StartGame runs later, through a level-flow hook, and only then is the drawing
 * rectangle known.
 */
#include "game/flow/game_manager.h"

#include "core/qorvin.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/drawing/drawing_area.h"
#include "game/army/army_manager.h"
#include "game/flow/game_screen_manager.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/project_upgrade_setup.h"
#include "game/flow/project_upgrades.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_manager.h"
#include "game/levels/stage_controller.h"
#include "game/screens/level_flow.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay.h"
#include "toolkit/ui/screen_manager.h"

using QVGameplay::UpgradeManager;

void GameManager::SetSceneReferences(Canvas* canvas, CameraController* cameraController, GameObject* coinLandArea) {
    m_canvas = canvas;
    m_cameraController = cameraController;
    m_coinLandArea = coinLandArea;
}

// The root canvas is set before the first screen is pushed. If the push yields no GameScreen, the
// cast leaves m_gameScreen null and StartGame tries again.
void GameManager::Init() {
    SetupUpgrades();
    GameplayEvents::BattleStartEvent.Subscribe<&GameManager::HandleBattleStart>(this);
    QVUserInterface::ScreenManager::Instance()->SetRootCanvas(m_canvas.Get());
    m_gameScreen = dynamic_cast<GameScreen*>(GameScreenManager::PushScreen(GameScreenManager::ScreenID::GAME_SCREEN, false));
    // The pencil follows the drawing area of whichever game screen is showing, as it moves.
    const Ref<GameManager> self(this);
    // Asked anew on each call, so it gives an empty rectangle until StartGame has noted one. The
    // captured Ref, unlike a bare this, reads as null once the manager is gone.
    DrawingArea::SetSource([self] {
        const RectTransform* area = self ? self->DrawingAreaRect() : nullptr;
        return area ? area->ScreenRect() : UiRect{};
    });
    ConnectLevelFlow();
}

// What the screens ask of the level: the army's state, the active stage, the camera, the next level.
void GameManager::ConnectLevelFlow() {
    const Ref<GameManager> self(this);
    // The hooks are matched by position, so their order must stay that of the LevelFlow record.
    // Each looks its manager up when called, since LevelManager comes after this one in the
    // start-up list; without a manager the questions answer false, or 1 for the stage count, and
    // the actions do nothing.
    LevelFlow::SetHooks({
        [] { return ArmyManager::Instance() && ArmyManager::Instance()->DoAllAlivePlayersHaveWeapons(); },
        [] { return ArmyManager::Instance() && ArmyManager::Instance()->DidAllSurviveLastStage(); },
        [] {
            LevelManager* levels = LevelManager::Instance();
            if (StageController* stage = levels ? levels->ActiveStageController() : nullptr) stage->RestartStage();
        },
        [self] {
            if (CameraController* camera = self ? self->GetCameraController() : nullptr) camera->PopCameraToStage();
        },
        [self] {
            if (GameManager* game = self.Get()) game->StartGame();
        },
        [] {
            if (LevelManager* levels = LevelManager::Instance()) levels->LoadCurrentLevel();
        },
        [] { return LevelManager::Instance() ? LevelManager::Instance()->ActiveStageCount() : 1; },
        [] { return ArmyManager::Instance() && ArmyManager::Instance()->DidAFriendlyFallLastStage(); },
    });
}

// The subscription is bound to this object and must not outlive it.
void GameManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    GameplayEvents::BattleStartEvent.Unsubscribe<&GameManager::HandleBattleStart>(this);
    DrawingArea::Clear();
    LevelFlow::ClearHooks();
}

void GameManager::SetupUpgrades() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    // Registers nothing when the upgrade manager or the definitions are absent.
    if (upgrades && m_upgrades) RegisterProjectUpgrades(*upgrades, *m_upgrades);
}

void GameManager::StartGame() {
    // The screen from Init or an earlier level is reused; a new one replaces the top of the stack
    // only when that one no longer exists.
    if (!m_gameScreen) {
        m_gameScreen = dynamic_cast<GameScreen*>(GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN, false));
    }
    // Noted before the event goes out, so its listeners already find the current rectangle.
    m_drawingAreaRect = m_gameScreen ? m_gameScreen->GetRect() : nullptr;
    GameplayEvents::SendGameStartedEvent();
}

void GameManager::HandleBattleStart() {
    // Saves the power level as the battle begins; upgrades bought later do not change the saved
    // value until the next battle starts.
    QVCore::Qorvin::SetInt(BucketGameplay::PREVIOUS_POWER, UpgradeManager::Instance()->GetLevel(ProjectUpgrades::POWER));
}

// Null when no landing object was set or it has been destroyed, so callers must check.
Transform* GameManager::CoinLandArea() const { return m_coinLandArea ? &m_coinLandArea->GetTransform() : nullptr; }
