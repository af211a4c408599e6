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

GameObject* BuildPopUpSettings(Scene& scene, Transform* parent);

// Registers every template above under its path; a path already registered is replaced.
void RegisterTemplates();

}  // namespace UiContent
