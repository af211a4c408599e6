// SceneHelper: loading and unloading whole scenes by name. This game has one scene, built in code,
// and no packaged scenes to load by name; so no name is valid, every load and unload answers false
// with a logged error, and a reload is refused the same way. Nothing in the game calls it.
#pragma once
#include <string_view>

class SceneHelper {
public:
    enum class LoadSceneMode { Single, Additive };

    static void ReloadScene();
    static bool LoadSceneByName(std::string_view name, LoadSceneMode mode);
    static bool IsSceneValid(std::string_view name);
    static bool UnloadScene(std::string_view name);
};
