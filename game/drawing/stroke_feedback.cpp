#include "game/drawing/stroke_feedback.h"

#include <cmath>

#include "core/qorvin.h"
#include "engine/base/game_clock.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/flow/gameplay_events.h"
#include "toolkit/audio/audio_sound_list.h"

namespace {

void SetAlpha(LineRenderer& line, float alpha) {
    if (std::abs(line.CurrentMaterial().color.a - alpha) > 1e-4f) line.GetMaterial().color.a = alpha;
}

}  // namespace

void StrokeFeedback::Awake() {
    GameObject* ink = GetGameObject().GetScene().CreateGameObject("RejectedInk", &GetTransform());
    LineRenderer* line = ink->AddComponent<LineRenderer>();
    line->SetUseWorldSpace(true);
    line->SetPositionCount(0);
    if (const LineRenderer* stroke = GetComponent<LineRenderer>()) {
        line->SetSharedMaterial(stroke->SharedMaterial());
        line->SetWidthCurve(stroke->WidthCurve());
    }
    m_rejectedInk = line;
}

void StrokeFeedback::ShowLive(LineRenderer& stroke, float heaviness, bool longEnough) {
    stroke.SetDrawnWidthScale(1.0f + (HEAVIEST_WIDTH_SCALE - 1.0f) * glm::clamp(heaviness, 0.0f, 1.0f));
    SetAlpha(stroke, longEnough ? 1.0f : SHORT_INK_ALPHA);
}

void StrokeFeedback::Reject(const LineRenderer& stroke) {
    LineRenderer* ink = m_rejectedInk.Get();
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

void StrokeFeedback::Update() {
    if (m_rejectedAge < 0.0f) return;
    m_rejectedAge += Time::UnscaledDeltaTime();
    LineRenderer* ink = m_rejectedInk.Get();
    if (!ink || m_rejectedAge >= REJECT_SECONDS) {
        DropRejected();
        return;
    }
    const float left = 1.0f - m_rejectedAge / REJECT_SECONDS;
    const Vec3 offset = m_shakeAcross * (SHAKE_AMPLITUDE * left * std::sin(glm::two_pi<float>() * SHAKE_HZ * m_rejectedAge));
    std::vector<Vec3> points = m_rejectedPoints;
    for (Vec3& p : points) p += offset;
    ink->SetPositions(std::move(points));
    SetAlpha(*ink, SHORT_INK_ALPHA * left);
}
