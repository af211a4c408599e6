/*
 * Looks up the scene's settings for its callers, who get a reference and so need no null check.
 */
#include "game/army/soldier_settings.h"

#include <cstdlib>

#include "engine/base/log.h"

const ClientGameSettings& SoldierSettings() {
    const ClientGameSettings* settings = ClientGameSettings::Instance();
    if (!settings) {
        Log::Error("the scene has no ClientGameSettings: soldiers cannot be configured");
        std::abort();
    }
    return *settings;
}
