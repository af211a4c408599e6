// CameraAutoFit: fits its camera's viewport, once at start, to the one portrait shape the game was
// laid out for, with bands above and below on a narrower screen and at the sides on a wider one.
// A later change of the screen's size is not followed.
#pragma once
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace QVGameplay {

class CameraAutoFit final : public Component {
public:
    static constexpr float REFERENCE_ASPECT = 0.560971737f;   // width over height

    static ViewportRect FitFor(float screenWidth, float screenHeight);
    void Start() override;
};

}  // namespace QVGameplay
