// RenderSettings: the light of the whole scene: one sun (a directional light), the ambient light
// that fills the shade (brighter from the sky above than from the ground below) and the sky
// gradient behind everything. One set per process; a stage or a screen may change it.
#pragma once
#include "engine/render/color.h"

struct Lighting {
    Vec3 sunDirection = glm::normalize(Vec3(-0.4f, -1.0f, 0.55f));   // the way the light travels
    // Tuned so that a face turned to the sun shows its palette colour as it is and a face in the
    // shade about two thirds of it: soft daylight, never blown out.
    Color sunColor{0.46f, 0.44f, 0.4f, 1.0f};
    Color skyAmbient{0.6f, 0.62f, 0.66f, 1.0f};
    Color groundAmbient{0.42f, 0.38f, 0.34f, 1.0f};
    Color skyTop = Colors::Hex("#7EC8F2");
    Color skyHorizon = Colors::Hex("#D8F0FF");
};

namespace RenderSettings {
Lighting& Current();
void Reset();
}  // namespace RenderSettings
