/*
 * Two extra lines, made in Awake as children of this object, play back copies of strokes, so the
 * source line is free as soon as Reject or FlyToHand returns. Each playback has its own age:
 * negative means idle, zero starts it, and Update advances it by unscaled time until it is
 * cleared. The two run independently and may overlap. A flight also holds a weapon's mesh
 * disabled, so every way of ending one goes through Land, which enables it again.
 */
#include "game/drawing/stroke_feedback.h"

#include <cmath>

#include "core/qorvin.h"
#include "engine/base/game_clock.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/presentation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/flow/gameplay_events.h"
#include "toolkit/audio/audio_sound_list.h"

namespace {

// Compares through CurrentMaterial first, so GetMaterial is touched only when the alpha moves by
// more than 1e-4.
void SetAlpha(LineRenderer& line, float alpha) {
    if (std::abs(line.CurrentMaterial().color.a - alpha) > 1e-4f) line.GetMaterial().color.a = alpha;
}

}  // namespace

void StrokeFeedback::Awake() {
    const LineRenderer* stroke = GetComponent<LineRenderer>();
    const auto inkLine = [&](const char* name) {
        LineRenderer* line = GetGameObject().GetScene().CreateGameObject(name, &GetTransform())->AddComponent<LineRenderer>();
        line->SetUseWorldSpace(true);
        line->SetPositionCount(0);
        // Without a stroke line on this object the new lines keep their own material and width
        // curve.
        if (stroke) {
            line->SetSharedMaterial(stroke->SharedMaterial());
            line->SetWidthCurve(stroke->WidthCurve());
        }
        return line;
    };
    m_rejectedInk = inkLine("RejectedInk");
    m_flyingInk = inkLine("FlyingInk");
}

void StrokeFeedback::ShowLive(LineRenderer& stroke, float heaviness, bool longEnough) {
    // Heaviness is clamped first, so the scale stays within 1 to 2.4; a heaviness of 0.5 gives 1 +
    // 1.4 * 0.5 = 1.7.
    stroke.SetDrawnWidthScale(1.0f + (HEAVIEST_WIDTH_SCALE - 1.0f) * glm::clamp(heaviness, 0.0f, 1.0f));
    SetAlpha(stroke, longEnough ? 1.0f : SHORT_INK_ALPHA);
}

void StrokeFeedback::Reject(const LineRenderer& stroke) {
    LineRenderer* ink = m_rejectedInk.Get();
    // A stroke of fewer than two points has no line to show, so it also gets no sound and no
    // event.
    if (!ink || stroke.PositionCount() < 2) return;
    m_rejectedPoints = stroke.WorldPositions();
    ink->SetPositions(m_rejectedPoints);
    ink->SetStartWidth(stroke.StartWidth());
    ink->SetDrawnWidthScale(stroke.DrawnWidthScale());
    SetAlpha(*ink, SHORT_INK_ALPHA);
    // Shaken across the screen, the way a head shakes "no".
    if (Camera* camera = Camera::Main()) m_shakeAcross = camera->GetTransform().Right();
    m_rejectedAge = 0.0f;
    QVCore::Qorvin::PlaySound(QVAudio::AudioSoundList::STROKE_REJECTED);
    GameplayEvents::SendStrokeRejectedEvent();
}

void StrokeFeedback::DropRejected() {
    m_rejectedAge = -1.0f;
    if (LineRenderer* ink = m_rejectedInk.Get()) ink->SetPositionCount(0);
}

void StrokeFeedback::FlyToHand(const LineRenderer& stroke, GameObject& weapon) {
    // Land the earlier flight before m_landingWeapon is overwritten, or that weapon's mesh would
    // stay hidden.
    if (Flying()) Land();
    LineRenderer* ink = m_flyingInk.Get();
    MeshRenderer* mesh = weapon.GetComponentInChildren<MeshRenderer>();
    // These checks come before the mesh is disabled: when no ink can fly, the weapon simply stays
    // visible.
    if (!Presentation::Drawn() || !ink || !mesh || stroke.PositionCount() < 2) return;
    // The same points in two spaces, paired by index: where each starts in the world, and where it
    // belongs on the weapon.
    m_flightFrom = stroke.WorldPositions();
    m_flightShape = stroke.Positions();
    ink->SetPositions(m_flightFrom);
    ink->SetStartWidth(stroke.StartWidth());
    ink->SetDrawnWidthScale(stroke.DrawnWidthScale());
    m_landingWeapon = mesh;
    mesh->SetEnabled(false);
    m_flightAge = 0.0f;
}

void StrokeFeedback::Land() {
    m_flightAge = -1.0f;
    if (LineRenderer* ink = m_flyingInk.Get()) ink->SetPositionCount(0);
    MeshRenderer* mesh = m_landingWeapon.Get();
    // The weapon may have been destroyed in flight; the ink is already cleared by now, and there
    // is no burst.
    if (!mesh) return;
    mesh->SetEnabled(true);
    m_landingWeapon = nullptr;
    ParticleBurst pop{.count = 16, .color = Colors::Hex("#FFE27A"), .fadeTo = Colors::Hex("#FFC83D"), .speedMin = 1.0f,
                      .speedMax = 3.0f, .sizeMin = 0.12f, .sizeMax = 0.24f, .gravity = 2.0f};
    // The burst sits at the stroke's middle point, for example index 4 of 9, placed by the
    // weapon's present transform.
    pop.at = mesh->GetTransform().TransformPoint(m_flightShape.empty() ? Vec3(0.0f) : m_flightShape[m_flightShape.size() / 2]);
    Particles::Instance().Emit(pop);
}

void StrokeFeedback::Update() {
    if (Flying()) UpdateFlight();
    if (m_rejectedAge >= 0.0f) UpdateRejected();
}

// Eased out: quick off the pad, settling into the hand, which may move while the ink flies.
void StrokeFeedback::UpdateFlight() {
    m_flightAge += Time::UnscaledDeltaTime();
    LineRenderer* ink = m_flyingInk.Get();
    const MeshRenderer* mesh = m_landingWeapon.Get();
    if (!ink || !mesh || m_flightAge >= FLIGHT_SECONDS) {
        Land();
        return;
    }
    const float t = m_flightAge / FLIGHT_SECONDS;
    // Halfway through the time, t = 0.5 gives 1 - 0.25 = 0.75 of the way.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const Transform& weapon = mesh->GetTransform();
    std::vector<Vec3> points(m_flightFrom.size());
    // The target is worked out anew each frame from the weapon's transform, so the ink follows a
    // moving hand.
    for (size_t i = 0; i < points.size(); ++i) points[i] = glm::mix(m_flightFrom[i], weapon.TransformPoint(m_flightShape[i]), eased);
    ink->SetPositions(std::move(points));
}

void StrokeFeedback::UpdateRejected() {
    m_rejectedAge += Time::UnscaledDeltaTime();
    LineRenderer* ink = m_rejectedInk.Get();
    if (!ink || m_rejectedAge >= REJECT_SECONDS) {
        DropRejected();
        return;
    }
    // Falls from 1 to 0 and scales both shake and alpha: at 0.25 s it is 0.5, giving an amplitude
    // of 0.03 and an alpha of 0.225.
    const float left = 1.0f - m_rejectedAge / REJECT_SECONDS;
    const Vec3 offset = m_shakeAcross * (SHAKE_AMPLITUDE * left * std::sin(glm::two_pi<float>() * SHAKE_HZ * m_rejectedAge));
    // Offset from the saved points, not from those last shown, so the shakes do not add up into a
    // drift.
    std::vector<Vec3> points = m_rejectedPoints;
    for (Vec3& p : points) p += offset;
    ink->SetPositions(std::move(points));
    SetAlpha(*ink, SHORT_INK_ALPHA * left);
}
