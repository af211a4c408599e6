/*
 * Divides the screen's aspect by the reference and shrinks one side of a centred, normalised
 * viewport by that ratio.
 */
#include "toolkit/ui/camera_auto_fit.h"

#include "engine/base/display.h"

namespace QVGameplay {

ViewportRect CameraAutoFit::FitFor(float screenWidth, float screenHeight) {
    const float a = (screenWidth / screenHeight) / REFERENCE_ASPECT;
    // A ratio of 0.8 gives height 0.8 starting at y 0.1, leaving equal bands of 0.1.
    if (a < 1.0f) return {0.0f, (1.0f - a) * 0.5f, 1.0f, a};
    return {(1.0f - 1.0f / a) * 0.5f, 0.0f, 1.0f / a, 1.0f};
}

void CameraAutoFit::Start() {
    if (Camera* camera = GetComponent<Camera>()) {
        camera->SetRect(FitFor(static_cast<float>(Display::Width()), static_cast<float>(Display::Height())));
    }
}

}  // namespace QVGameplay
