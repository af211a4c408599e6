// GameManager: the root manager of the game scene. At start-up it registers the three upgrades,
// gives the screen stack its root canvas and opens the game screen; each time a level has been
// built it starts the game (a game screen showing, its drawing rectangle noted, GameStarted sent).
// It also hands out two scene references others need: where collected coins fly to, and the
// drawing area.
#pragma once
#include "core/singleton_component.h"
#include "game/data/upgrade_file.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/game_screen.h"
#include "game/levels/camera_controller.h"


class GameManager final : public QVCore::SingletonComponent<GameManager> {
public:
    // The authored upgrade definitions (read, not copied: they outlive the scene) and the scene's
    // references; both are set before the start-up list wakes the manager.
    void SetUpgradeDefinitions(const UpgradeDefinitions* definitions) { m_upgrades = definitions; }
    void SetSceneReferences(Canvas* canvas, CameraController* cameraController, GameObject* coinLandArea);

    void Init() override;
    void OnDestroy() override;

    void StartGame();
    void HandleBattleStart();

    Transform* CoinLandArea() const;
    RectTransform* DrawingAreaRect() const { return m_drawingAreaRect.Get(); }
    CameraController* GetCameraController() const { return m_cameraController.Get(); }
    GameScreen* CurrentGameScreen() const { return m_gameScreen.Get(); }

private:
    void SetupUpgrades();
    void ConnectLevelFlow();

    Ref<Canvas> m_canvas;
    const UpgradeDefinitions* m_upgrades = nullptr;
    Ref<CameraController> m_cameraController;
    Ref<GameObject> m_coinLandArea;
    Ref<RectTransform> m_drawingAreaRect;
    Ref<GameScreen> m_gameScreen;
};
