// The world coin: a small gold disc that flies from a fallen enemy to the coin counter. It lives
// one unit in front of the camera, so it is sized for that distance: a little larger than the
// counter's icon it flies to.
#pragma once
#include "engine/scene/templates.h"

namespace CoinTemplate {

constexpr float RADIUS = 0.026f;

GameObject* Build(Scene& scene, Transform* parent);

}  // namespace CoinTemplate
