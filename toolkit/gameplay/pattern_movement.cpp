/*
 * Drives one transform through timed passes. A play request goes through Begin, which refuses
 * unusable settings and otherwise sets the timer, direction, loop count and callback. Update moves
 * the timer on, turns it into a ratio and has Apply write the eased result to the target. When a
 * pass ends, Update either starts the next one or switches the movement off and hands the overrun
 * to the callback. Stop rewinds the same running state without calling back.
 */
#include "toolkit/gameplay/pattern_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/base/game_clock.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "toolkit/gameplay/pattern.h"

namespace QVGameplay {

PatternMovement::PatternMovement(const Def& def)
    : m_type(def.type),
      m_initial(def.initial),
      m_end(def.end),
      m_pingpong(def.pingpong),
      m_reversed(def.reversed),
      m_duration(def.duration),
      m_loops(def.loops),
      m_curve(def.curve),
      m_initialTime(def.initialTime),
      m_timeOffset(def.timeOffset),
      m_playAtStart(def.playAtStart),
      m_spline(def.spline),
      m_rotationDirectionVector(def.rotationDirectionVector),
      m_orientateToSplineDirection(def.orientateToSplineDirection),
      m_directionColour(def.directionColour) {}

void PatternMovement::Awake() {
    // A pattern on the same object decides when and how often this movement plays.
    if (GetComponent<Pattern>()) {
        // With a negative loop count the callback would never come. Start reads the next two
        // settings, so this has to run before it.
        m_loops = 0;
        m_playAtStart = false;
        m_timeOffset = 0.0f;
        m_pingpong = false;
    }
}

void PatternMovement::Start() {
    if (m_playAtStart) Play({}, m_timeOffset, 1.0f);
}

Transform& PatternMovement::MovementTransform() const {
    return m_MovementTransform ? m_MovementTransform->GetTransform() : GetTransform();
}

void PatternMovement::SetMovementTarget(Transform* target) {
    m_MovementTransform = target ? &target->GetGameObject() : nullptr;
}

bool PatternMovement::Playable() const {
    const std::string& name = GetGameObject().Name();
    // Update divides by the duration. The negated comparison also catches a value that is not a
    // number, which is never above 0; the second test catches infinity.
    if (!(m_duration > 0.0f) || !std::isfinite(m_duration)) {
        Log::Error("PatternMovement on \"", name, "\": duration ", m_duration,
                   " refused; a movement needs a duration above 0. It does not play");
        return false;
    }
    if (m_type == TYPE::SPLINE && !m_spline) {
        Log::Error("PatternMovement on \"", name, "\": a spline movement without a spline does not play");
        return false;
    }
    return true;
}

void PatternMovement::Begin(bool reversed, std::function<void(float)> callback, float timeOffset,
                            float speedMultiplier) {
    // A refusal leaves a running play and its callback as they were; the new callback is dropped
    // without a call.
    if (!Playable()) return;
    m_active = true;
    m_internalReversed = reversed;
    m_currentLoops = m_loops;
    m_callback = std::move(callback);
    m_speedMultiplier = speedMultiplier;
    m_timer = m_initialTime + timeOffset;
}

void PatternMovement::Play(std::function<void(float)> callback, float timeOffset, float speedMultiplier) {
    Begin(m_reversed, std::move(callback), timeOffset, speedMultiplier);
}

void PatternMovement::PlayBackwards(std::function<void(float)> callback, float timeOffset, float speedMultiplier) {
    Begin(!m_reversed, std::move(callback), timeOffset, speedMultiplier);
}

void PatternMovement::HoldForThisFrame() { m_heldFrame = Time::FrameCount(); }

void PatternMovement::Update() {
    if (!m_active || m_heldFrame == Time::FrameCount()) return;
    const float passEnd = m_duration + m_initialTime;
    if (m_timer < passEnd) {
        m_timer += Time::DeltaTime() * m_speedMultiplier;
        float local = m_timer;
        // A start time above 0 shifts the pass: with duration 2 and start time 0.5 the timer runs
        // from 0.5 to 2.5, and 2.3 becomes 0.3, in the part skipped at first. With start time 0
        // nothing wraps, so 2.03 is held at ratio 1 below instead of jumping back to the
        // beginning.
        if (local > m_duration && m_initialTime > 0.0f) local -= m_duration;
        if (m_type != TYPE::DELAY) Apply(std::min(local / m_duration, 1.0f));
    }
    if (m_timer < passEnd) return;
    if (m_currentLoops != 0) {
        if (m_currentLoops > 0) --m_currentLoops;   // negative loops run for ever
        // Taking off one duration keeps the overrun: with duration 2 and start time 0, a timer at
        // 2.03 begins the next pass at 0.03.
        m_timer -= m_duration;
        if (m_pingpong) m_internalReversed = !m_internalReversed;
        return;
    }
    // Cleared before the callback runs, or a play started from inside it would be switched off
    // again.
    m_active = false;
    // Taken out first: the callback may well play this movement again with a new one.
    std::function<void(float)> callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) callback(m_timer - passEnd);
}

void PatternMovement::Apply(float ratio) {
    Transform& target = MovementTransform();
    switch (m_type) {
        case TYPE::DELAY: break;
        case TYPE::ROTATION: target.SetLocalRotation(Rotation::Euler(GetValue(ratio))); break;
        case TYPE::SCALE: target.SetLocalScale(GetValue(ratio)); break;
        case TYPE::POSITION: target.SetLocalPosition(GetValue(ratio)); break;
        case TYPE::SPLINE: {
            // Playable looked only when the play began, so the spline is tested again at each
            // step.
            if (!m_spline) break;
            const float s = Ease(m_internalReversed ? 1.0f - ratio : ratio);
            target.SetLocalPosition(m_spline->GetPoint(s));
            if (m_orientateToSplineDirection) {
                target.SetRotation(
                    Rotation::LookRotation(GetSplineDirection(s), AxisOf(target, m_rotationDirectionVector)));
            }
            break;
        }
    }
}

// In reverse the ends swap but the curve still runs forwards, whereas Apply turns a spline's ratio
// round before easing. With a curve that squares its input, ratio 0.25 in reverse lies 0.0625 of
// the way from end to initial here, but gives spline position 0.5625.
Vec3 PatternMovement::GetValue(float ratio) const {
    const float f = Ease(ratio);
    return m_internalReversed ? Mathf::Lerp(m_end, m_initial, f) : Mathf::Lerp(m_initial, m_end, f);
}

Vec3 PatternMovement::GetSplinePoint(float t) const { return m_spline ? m_spline->GetPoint(t) : Vec3(0.0f); }

Vec3 PatternMovement::GetSplineDirection(float t) const {
    if (!m_spline) return Vec3(0.0f);
    const Vec3 velocity = m_spline->GetVelocity(t);
    const float length = glm::length(velocity);
    return length > 0.0f ? velocity / length : Vec3(0.0f);
}

int PatternMovement::GetSplineCount() const { return m_spline ? m_spline->CurveCount() : 0; }

// Without reset only the running state is rewound and the target stays where it is. A reset goes
// to the initial value or the spline's start, whichever way the movement plays.
void PatternMovement::Stop(bool reset) {
    m_active = false;
    m_timer = m_initialTime;
    m_internalReversed = m_reversed;
    m_currentLoops = m_loops;
    if (!reset) return;
    Transform& target = MovementTransform();
    switch (m_type) {
        case TYPE::DELAY: break;
        case TYPE::ROTATION: target.SetLocalRotation(Rotation::Euler(m_initial)); break;
        case TYPE::SCALE: target.SetLocalScale(m_initial); break;
        case TYPE::POSITION: target.SetLocalPosition(m_initial); break;
        case TYPE::SPLINE:
            if (m_spline) target.SetLocalPosition(m_spline->GetPoint(0.0f));
            break;
    }
}

// Moves both ends alike, so a path keeps its length and direction; a play under way picks the
// shift up at its next step.
void PatternMovement::ApplyOffset(const Vec3& offset) {
    m_initial += offset;
    m_end += offset;
}

void PatternMovement::GrabRotationInitial() { m_initial = MovementTransform().LocalEulerAngles(); }
void PatternMovement::GrabRotationEnd() { m_end = MovementTransform().LocalEulerAngles(); }
void PatternMovement::GrabScaleInitial() { m_initial = MovementTransform().LocalScale(); }
void PatternMovement::GrabScaleEnd() { m_end = MovementTransform().LocalScale(); }

}  // namespace QVGameplay
