// The authored settings records the soldiers and their states read, from the scene's one
// ClientGameSettings. A soldier cannot fight without them; a scene that has none is a broken build.
#pragma once
#include "game/flow/client_game_settings.h"

const ClientGameSettings& SoldierSettings();
