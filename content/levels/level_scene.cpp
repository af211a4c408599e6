/*
 * Builds the level's fixed objects in code, then looks up the start-up's managers and hands each
 * what it needs. The camera comes first because its controller and the coin landing point are
 * passed to the GameManager. A manager that is not found is skipped, and its templates or
 * references are then not set.
 */
#include "content/levels/level_scene.h"

#include "content/army/ragdoll_figure.h"
#include "content/army/soldier_templates.h"
#include "content/drawing/drawing_content.h"
#include "content/levels/coin_template.h"
#include "content/ui/ui_content.h"
#include "content/levels/stage_templates.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/army/army_manager.h"
#include "game/flow/game_manager.h"
#include "game/levels/camera_controller.h"
#include "game/levels/data_store.h"
#include "game/levels/level_state_report.h"

namespace {

constexpr float PORTRAIT_ASPECT = 9.0f / 16.0f;

GameObject* MainCamera(Scene& scene) {
    GameObject* object = scene.CreateGameObject("Main Camera");
    object->GetTransform().SetPosition({0.0f, LevelScene::CAMERA_HEIGHT, LevelScene::CAMERA_BACK});
    object->GetTransform().SetEulerAngles({LevelScene::CAMERA_PITCH, 0.0f, 0.0f});
    ::Camera* camera = object->AddComponent<::Camera>();
    camera->SetFieldOfView(LevelScene::CAMERA_FOV);
    camera->SetMaxAspect(PORTRAIT_ASPECT);
    object->AddComponent<CameraController>();

    // Half the view's height and width one unit from the camera: tan 25° gives 0.466, and 9/16 of
    // that 0.262. Mapping the viewport's 0..1 to -1..1 turns 0.78, 0.94 into 0.56, 0.88, so the
    // landing point is at about (0.147, 0.410, 1). As a child it follows the camera.
    const float halfHeight = std::tan(glm::radians(LevelScene::CAMERA_FOV * 0.5f));
    const float halfWidth = halfHeight * PORTRAIT_ASPECT;
    GameObject* landing = scene.CreateGameObject("CoinLandArea", &object->GetTransform());
    landing->GetTransform().SetLocalPosition(
        {(2.0f * LevelScene::COIN_ICON_VIEWPORT.x - 1.0f) * halfWidth, (2.0f * LevelScene::COIN_ICON_VIEWPORT.y - 1.0f) * halfHeight,
         1.0f});
    return object;
}

}  // namespace

namespace LevelScene {

void Build(Scene& scene) {
    UiContent::RegisterTemplates();
    GameObject* camera = MainCamera(scene);
    Canvas* canvas = UiFactory::CreateCanvas(scene, "RootCanvas");
    DrawingContent::CreatePencil(scene);
    scene.CreateGameObject("LevelStateReport")->AddComponent<LevelStateReport>();

    // The managers are asleep on the start-up list until their turn.
    if (DataStore* store = scene.FindObjectOfType<DataStore>(true)) StageTemplates::RegisterAll(*store);
    if (GameManager* game = scene.FindObjectOfType<GameManager>(true)) {
        // The landing point is found by its path, so both object names must stay as MainCamera
        // gives them.
        game->SetSceneReferences(canvas, camera->GetComponent<CameraController>(), scene.Find("Main Camera/CoinLandArea"));
    }
    if (ArmyManager* army = scene.FindObjectOfType<ArmyManager>(true)) {
        SoldierTemplates::Register();
        RagdollTemplates::Register();
        // Dereferences the lookup, so both Register calls above must come first.
        const auto registered = [](std::string_view path) { return *Templates::Find(path); };
        army->SetTemplates({registered(SoldierTemplates::FRIENDLY), registered(SoldierTemplates::ENEMY),
                            registered(RagdollTemplates::FRIENDLY), registered(RagdollTemplates::ENEMY), CoinTemplate::Build});
    }
}

}  // namespace LevelScene
