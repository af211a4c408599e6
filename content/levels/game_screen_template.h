// The game screen's template ("Prefabs/Screens/GameScreen"): in this form the drawing area, a
// translucent rounded card with a dashed border across the lower third of the screen, whose touch
// area tells the pencil when a stroke begins and ends.
#pragma once
#include "engine/scene/templates.h"

namespace GameScreenTemplate {

constexpr const char* PATH = "Prefabs/Screens/GameScreen";

GameObject* Build(Scene& scene, Transform* parent);
void Register();

}  // namespace GameScreenTemplate
