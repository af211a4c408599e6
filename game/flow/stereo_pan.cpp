/*
 * Turns a world position into a stereo pan through the main camera's viewport.
 */
#include "game/flow/stereo_pan.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace StereoPan {

float At(const Vec3& world) {
    const Camera* camera = Camera::Main();
    if (!camera) return 0.0f;
    const Vec3 viewport = camera->WorldToViewportPoint(world);
    if (viewport.z <= 0.0f) return 0.0f;
    // Viewport x 0.75 pans 0.35; x 1.4, off screen, is held at 0.7.
    return std::clamp((viewport.x - 0.5f) * 2.0f, -1.0f, 1.0f) * WIDTH;
}

}  // namespace StereoPan
