// StrokeFeedback: what the pencil shows of a stroke that is not a weapon yet, on the pencil's own
// object. While the finger draws, the live ink thickens with the weight the weapon would get (the
// pencil hands over its own weighing, so the gauge and the weapon never disagree), and stays
// pale until the stroke is long enough to arm anyone. A stroke let go too short is copied into
// the "RejectedInk" line, which shakes and fades out over REJECT_SECONDS of real time while the
// game screen shows a hint and a soft sound plays; a new stroke may start at once, and drops it.
//
// Presentation only: nothing here is read by the weapon, so a stroke makes the same weapon with
// or without it, and a headless run only pays for a few numbers a frame.
#pragma once
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class LineRenderer;

class StrokeFeedback final : public Component {
public:
    static constexpr float HEAVIEST_WIDTH_SCALE = 2.4f;   // drawn width of the heaviest stroke, times the light one's
    static constexpr float SHORT_INK_ALPHA = 0.45f;       // ink of a stroke too short for a weapon
    static constexpr float REJECT_SECONDS = 0.5f;
    static constexpr float SHAKE_AMPLITUDE = 0.06f;       // world units across the drawing plane
    static constexpr float SHAKE_HZ = 18.0f;

    void Awake() override;
    void Update() override;

    // heaviness 0 (light) .. 1 (heaviest): 1 - the weight the weapon would get now.
    void ShowLive(LineRenderer& stroke, float heaviness, bool longEnough);
    void Reject(const LineRenderer& stroke);
    void DropRejected();

    bool ShowingRejected() const { return m_rejectedAge >= 0.0f; }
    LineRenderer* RejectedInk() const { return m_rejectedInk.Get(); }

private:
    Ref<LineRenderer> m_rejectedInk;
    std::vector<Vec3> m_rejectedPoints;   // world space, where the finger left them
    Vec3 m_shakeAcross{1.0f, 0.0f, 0.0f};
    float m_rejectedAge = -1.0f;          // seconds since the rejection; negative when none shows
};
