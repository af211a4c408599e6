// UiContent: the game's screen and pop-up templates, registered under their resource paths, and
// the names of the controls in them that the driver's `press` and `state.controls` use.
#pragma once

class GameObject;
class Scene;
class Transform;

namespace UiContent {

// Settings pop-up controls.
constexpr const char* SOUND_TOGGLE = "SoundToggle";
constexpr const char* HAPTICS_TOGGLE = "HapticsToggle";
constexpr const char* SETTINGS_CLOSE = "SettingsClose";

// Game screen controls and captions.
constexpr const char* SETTINGS_BUTTON = "SettingsButton";
constexpr const char* UPGRADE_PANEL_OPEN = "UpgradePanelOpen";
constexpr const char* UPGRADE_PANEL_CLOSE = "UpgradePanelClose";
constexpr const char* UPGRADE_PANEL_BACKDROP = "UpgradePanelBackdrop";
constexpr const char* TRY_AGAIN_CAPTION = "TryAgainCaption";
// The upgrade buttons are named by their upgrade keys: "army_size", "power", "offline_earnings".

// Result and menu screen controls.
constexpr const char* LEVEL_COMPLETE_CONTINUE = "LevelCompleteContinue";
constexpr const char* GAME_OVER_RESTART = "GameOverRestart";
constexpr const char* START_GAME = "StartGame";

GameObject* BuildPopUpSettings(Scene& scene, Transform* parent);
GameObject* BuildGameScreen(Scene& scene, Transform* parent);
GameObject* BuildLevelCompleteScreen(Scene& scene, Transform* parent);
GameObject* BuildGameOverScreen(Scene& scene, Transform* parent);
GameObject* BuildStartScreen(Scene& scene, Transform* parent);
GameObject* BuildLevelSelectScreen(Scene& scene, Transform* parent);

// Registers every template above under its path (a path already registered is replaced) and
// the methods their animation events call.
void RegisterTemplates();

}  // namespace UiContent
