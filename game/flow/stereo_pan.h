// StereoPan: how far left or right a sound from a place in the world is heard: by where the main
// camera shows that place across the screen, a sound at the left edge WIDTH to the left. Sounds
// stay partly in both ears even at the edges, as on a phone's close speakers. Behind the camera,
// or without one, a sound is centred.
#pragma once
#include "engine/base/math.h"

namespace StereoPan {

constexpr float WIDTH = 0.7f;

float At(const Vec3& world);

}  // namespace StereoPan
