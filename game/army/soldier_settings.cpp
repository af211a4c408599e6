#include "game/army/soldier_settings.h"

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/scene/scene.h"

const ClientGameSettings& SoldierSettings() {
    static Ref<ClientGameSettings> s_settings;
    if (!s_settings) s_settings = Scene::Current().FindObjectOfType<ClientGameSettings>(true);
    if (!s_settings) {
        Log::Error("the scene has no ClientGameSettings: soldiers cannot be configured");
        std::abort();
    }
    return *s_settings;
}
