// HealthBar: the bar that floats over a soldier during a battle. It is drawn from flat sprites in
// the world (an outline, a dark back and the fill), so it sits with its soldier at any camera
// height, and it turns each frame to face the camera in the camera's y-z plane: the camera only
// ever travels along z, so the bar never tilts sideways. A blow sets the fill at once and flashes
// it red, fading back to the bar's own colour over COLOUR_PULSE_TIME.
#pragma once
#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

class Camera;
class SoldierBase;
class SpriteRenderer;

class HealthBar final : public Component {
public:
    static constexpr float COLOUR_PULSE_TIME = 0.3f;

    // fill spans width at a fill amount of 1 and shrinks towards its left end.
    HealthBar(SpriteRenderer* fill, float width);

    void Awake() override;
    void Update() override;

    void Initialise(SoldierBase* soldier);
    void UpdateVisuals(float newRatio);

    float FillAmount() const { return m_fillAmount; }
    Color FillColour() const;
    SoldierBase* ParentSoldier() const;

private:
    void SetFillAmount(float amount);
    Routine PulseColor(Color newColor);

    Ref<SoldierBase> m_parentSoldier;
    Ref<Camera> m_camera;
    Ref<SpriteRenderer> m_fillImage;
    Color m_barColour{1.0f};
    float m_width;
    float m_fillAmount = 1.0f;
};
