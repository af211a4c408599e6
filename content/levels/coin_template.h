// The world coin: a small gold disc that flies from a fallen enemy to the coin counter. It lives
// one unit in front of the camera, so it is sized for that distance.
#pragma once
#include "engine/scene/templates.h"

namespace CoinTemplate {

GameObject* Build(Scene& scene, Transform* parent);

}  // namespace CoinTemplate
