/*
 * Destroys the game object this chunk sits on, chunk included.
 */
#include "game/levels/chunk.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace QVGameplay {

void Chunk::HandleCleanChunks() { Destroy(&GetGameObject()); }

}  // namespace QVGameplay
