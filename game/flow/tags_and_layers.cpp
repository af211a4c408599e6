/*
 * Enters the game's tags and collision layers into the engine's tables, reporting only layer
 * failures.
 */
#include "game/flow/tags_and_layers.h"

#include "engine/scene/tags_layers.h"

bool TagsAndLayers::Register() {
    ::Tags::Register(Tags::SOLDIER_TAG);
    ::Tags::Register(Tags::SOLDIER_BODY_TAG);
    ::Tags::Register(Tags::WEAPON_TAG);
    // The order fixes the slots: FriendlyWeapon gets 8, CastleBricks 12.
    const std::string_view layers[] = {Layers::FRIENDLY_WEAPON_LAYER, Layers::FRIENDLY_SOLDIER_BODY,
                                       Layers::ENEMY_WEAPON_LAYER, Layers::ENEMY_SOLDIER_BODY,
                                       Layers::CASTLE_BRICKS_LAYER};
    bool ok = true;
    int slot = FIRST_LAYER_SLOT;
    // Register stands left of &&, so one failure does not stop the later layers.
    for (std::string_view name : layers) ok = ::Layers::Register(slot++, name) && ok;
    return ok;
}
