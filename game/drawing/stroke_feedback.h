// StrokeFeedback: what the pencil shows of a stroke that is not a weapon yet, on the pencil's own
// object. While the finger draws, the live ink thickens with the weight the weapon would get (the
// pencil hands over its own weighing, so the gauge and the weapon never disagree), and stays
// pale until the stroke is long enough to arm anyone. A stroke let go too short is copied into
// the "RejectedInk" line, which shakes and fades out over REJECT_SECONDS of real time while the
// game screen shows a hint and a soft sound plays; a new stroke may start at once, and drops it.
// A stroke that became a weapon flies in the "FlyingInk" line from the pad into the soldier's
// hand over FLIGHT_SECONDS, where the weapon itself shows on its arrival with a burst of gold: the
// weapon is in the hand from the start, only its mesh is hidden while the ink flies. Nothing of
// the flight happens in a run that draws nothing.
//
// Presentation only: nothing here is read by the weapon, so a stroke makes the same weapon with
// or without it, and a headless run only pays for a few numbers a frame.
#pragma once
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class GameObject;
class LineRenderer;
class MeshRenderer;

class StrokeFeedback final : public Component {
public:
    static constexpr float HEAVIEST_WIDTH_SCALE = 2.4f;   // drawn width of the heaviest stroke, times the light one's
    static constexpr float SHORT_INK_ALPHA = 0.45f;       // ink of a stroke too short for a weapon
    static constexpr float REJECT_SECONDS = 0.5f;
    static constexpr float SHAKE_AMPLITUDE = 0.06f;       // world units across the drawing plane
    static constexpr float SHAKE_HZ = 18.0f;
    static constexpr float FLIGHT_SECONDS = 0.3f;

    void Awake() override;
    void Update() override;

    // heaviness 0 (light) .. 1 (heaviest): 1 - the weight the weapon would get now.
    void ShowLive(LineRenderer& stroke, float heaviness, bool longEnough);
    void Reject(const LineRenderer& stroke);
    void DropRejected();
    // The stroke (in the pencil's space, as the weapon's mesh was built from it) and its weapon.
    void FlyToHand(const LineRenderer& stroke, GameObject& weapon);
    bool Flying() const { return m_flightAge >= 0.0f; }

    bool ShowingRejected() const { return m_rejectedAge >= 0.0f; }
    LineRenderer* RejectedInk() const { return m_rejectedInk.Get(); }
    LineRenderer* FlyingInk() const { return m_flyingInk.Get(); }

private:
    void Land();
    void UpdateFlight();
    void UpdateRejected();

    Ref<LineRenderer> m_rejectedInk;
    std::vector<Vec3> m_rejectedPoints;   // world space, where the finger left them
    Vec3 m_shakeAcross{1.0f, 0.0f, 0.0f};
    float m_rejectedAge = -1.0f;          // seconds since the rejection; negative when none shows
    Ref<LineRenderer> m_flyingInk;
    Ref<MeshRenderer> m_landingWeapon;    // hidden until the ink lands
    std::vector<Vec3> m_flightFrom;       // world, on the drawing plane
    std::vector<Vec3> m_flightShape;      // the stroke in the weapon mesh's own space
    float m_flightAge = -1.0f;
};
