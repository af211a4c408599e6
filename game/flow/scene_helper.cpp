/*
 * Answers every request about a named scene with a refusal, keeping no state.
 */
#include "game/flow/scene_helper.h"

#include "engine/base/log.h"

void SceneHelper::ReloadScene() { Log::Error("SceneHelper: the scene cannot be reloaded: no scene is loaded by name"); }

// The mode has no effect: single and additive loads are refused alike.
bool SceneHelper::LoadSceneByName(std::string_view name, LoadSceneMode mode) {
    (void)mode;
    Log::Error("SceneHelper: no scene named \"", name, "\" can be loaded");
    return false;
}

// Unlike a load or unload, asking logs nothing.
bool SceneHelper::IsSceneValid(std::string_view name) {
    (void)name;
    return false;
}

bool SceneHelper::UnloadScene(std::string_view name) {
    Log::Error("SceneHelper: no loaded scene is named \"", name, "\"");
    return false;
}
