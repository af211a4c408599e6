/*
 * Turns a soldier's health ratio into the width and colour of a fill sprite and keeps the bar
 * turned along the camera's view. Awake stores the fill's resting colour, which every later pulse
 * fades back to. A blow enters through UpdateVisuals, which resizes the fill at once and leaves
 * the colour to a routine that runs over the following frames.
 */
#include "game/army/health_bar.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/army/soldier_base.h"

HealthBar::HealthBar(SpriteRenderer* fill, float width) : m_fillImage(fill), m_width(width) {}

void HealthBar::Awake() {
    m_camera = Camera::Main();
    if (m_fillImage) m_barColour = m_fillImage->GetColor();
}

void HealthBar::Update() {
    const Camera* watching = m_camera.Get();
    if (!watching) {   // the bar may wake before the camera is made
        m_camera = Camera::Main();
        watching = m_camera.Get();
    }
    if (!watching) return;
    const Vec3 bar = GetTransform().Position();
    const Vec3 camera = watching->GetTransform().Position();
    // With x dropped the bar only pitches. When it shares the camera's y and z there is no
    // direction left to normalise, so it keeps its last rotation.
    const Vec3 away(0.0f, bar.y - camera.y, bar.z - camera.z);
    if (glm::length(away) > 1e-5f) GetTransform().SetRotation(Rotation::LookRotation(glm::normalize(away)));
}

void HealthBar::Initialise(SoldierBase* soldier) { m_parentSoldier = soldier; }

SoldierBase* HealthBar::ParentSoldier() const { return m_parentSoldier.Get(); }

void HealthBar::UpdateVisuals(float newRatio) {
    SetFillAmount(newRatio);
    if (IsActiveAndEnabled()) StartRoutine(PulseColor(Colors::RED));   // hidden before the battle: no flash to show
}

Color HealthBar::FillColour() const { return m_fillImage ? m_fillImage->GetColor() : m_barColour; }

void HealthBar::SetFillAmount(float amount) {
    // A killing blow can bring a ratio below zero; clamped, it draws as an empty bar.
    m_fillAmount = Mathf::Clamp01(amount);
    if (!m_fillImage) return;
    Vec2 size = m_fillImage->Size();
    size.x = m_width * m_fillAmount;
    m_fillImage->SetSize(size);
    Vec3 position = m_fillImage->GetTransform().LocalPosition();
    // With a width of 2 and an amount of 0.25 the fill is 0.5 wide and centred at -0.75, so its
    // left end stays at -1.
    position.x = -0.5f * m_width * (1.0f - m_fillAmount);   // the bar empties towards its left end
    m_fillImage->GetTransform().SetLocalPosition(position);
}

Routine HealthBar::PulseColor(Color newColor) {
    float t = 0.0f;
    while (t < COLOUR_PULSE_TIME) {
        t += Time::DeltaTime();
        if (m_fillImage) m_fillImage->SetColor(glm::mix(newColor, m_barColour, Mathf::Clamp01(t / COLOUR_PULSE_TIME)));
        co_await NextFrame();
    }
    if (m_fillImage) m_fillImage->SetColor(m_barColour);
}
