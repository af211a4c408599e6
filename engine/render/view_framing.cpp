/*
 * Eases a camera-relative offset, pitch and field-of-view change, and derives the drawn matrices
 * from it. FrameTo sets the ends of the ease, Advance moves the current frame between them, and
 * the queries read only that current frame. While it is plain, they return the camera's own
 * results unchanged. The camera is only read, so ViewMatrix and ProjectionMatrix must be used
 * together to get the framed picture.
 */
#include "engine/render/view_framing.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"

namespace {

ViewFrame Blend(const ViewFrame& a, const ViewFrame& b, float t) {
    return {Mathf::Lerp(a.offset, b.offset, t), Mathf::Lerp(a.pitchDegrees, b.pitchDegrees, t),
            Mathf::Lerp(a.fieldOfViewDelta, b.fieldOfViewDelta, t)};
}

// The framed eye in the camera's own frame (+z forward).
Mat4 FramedLocal(const ViewFrame& frame) {
    return glm::rotate(glm::translate(Mat4(1.0f), frame.offset), frame.pitchDegrees * Mathf::DEG2RAD, Vec3(1.0f, 0.0f, 0.0f));
}

// Converts between the +z-forward frame of ViewFrame and OpenGL's eye space, which looks along -z.
// It is its own inverse, so the same matrix serves both ways.
const Mat4 MIRROR_Z = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));

}  // namespace

ViewFraming& ViewFraming::Instance() {
    static ViewFraming s_framing;
    return s_framing;
}

void ViewFraming::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) Clear();
}

void ViewFraming::FrameTo(const ViewFrame& target) {
    if (!m_enabled) return;
    // Starting from the frame shown now, not from the old target, keeps the picture from jumping
    // when a new target arrives in mid-ease.
    m_from = m_current;
    m_to = target;
    m_age = 0.0f;
}

// A finished age makes Advance return at once, so no earlier ease can resume.
void ViewFraming::Clear() { m_from = m_to = m_current = ViewFrame(); m_age = EASE_SECONDS; }

void ViewFraming::Advance(float realSeconds) {
    if (m_age >= EASE_SECONDS) return;
    m_age = std::min(m_age + realSeconds, EASE_SECONDS);
    const float t = m_age / EASE_SECONDS;
    // Smoothstep starts and stops without a jerk: 0.25 s into the one-second ease, t = 0.25 gives
    // a weight of 0.0625 * 2.5, about 0.156.
    m_current = Blend(m_from, m_to, t * t * (3.0f - 2.0f * t));
}

bool ViewFraming::Active() const {
    return m_current.offset != Vec3(0.0f) || m_current.pitchDegrees != 0.0f || m_current.fieldOfViewDelta != 0.0f;
}

Mat4 ViewFraming::ViewMatrix(const Camera& camera) const {
    if (!Active()) return camera.ViewMatrix();
    // Read from right to left: world to the camera's eye space, flip to +z forward, into the
    // framed eye, flip back. With an offset of 2 up and no pitch, a point at eye height 0 lands at
    // -2.
    return MIRROR_Z * glm::inverse(FramedLocal(m_current)) * MIRROR_Z * camera.ViewMatrix();
}

Mat4 ViewFraming::ProjectionMatrix(const Camera& camera) const {
    if (!Active()) return camera.ProjectionMatrix();
    const float fov = camera.FieldOfView() + m_current.fieldOfViewDelta;
    return glm::perspective(fov * Mathf::DEG2RAD, camera.Aspect(), camera.NearClipPlane(), camera.FarClipPlane());
}

// A perspective of another field of view shows the same picture of eye-space points scaled across
// the view by the ratio of the half-angles' tangents, at the same depth.
Mat4 ViewFraming::UnderCamera(const Camera& camera, const Mat4& model) const {
    if (!Active()) return model;
    const float plain = std::tan(camera.FieldOfView() * 0.5f * Mathf::DEG2RAD);
    const float framed = std::tan((camera.FieldOfView() + m_current.fieldOfViewDelta) * 0.5f * Mathf::DEG2RAD);
    const float k = framed / plain;
    // Going from 60 to 90 degrees, k = 1 / 0.577, about 1.73: points are spread by as much as the
    // wider view shrinks them. The leading inverse cancels the framed view that is applied when
    // drawing.
    return glm::inverse(ViewMatrix(camera)) * glm::scale(Mat4(1.0f), Vec3(k, k, 1.0f)) * camera.ViewMatrix() * model;
}

Vec3 ViewFraming::WorldToViewportPoint(const Camera& camera, const Vec3& world) const {
    if (!Active()) return camera.WorldToViewportPoint(world);
    const Vec4 eye = ViewMatrix(camera) * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix(camera) * eye;
    const float depth = -eye.z;
    // A point in the eye's own plane has w near 0 and no place on screen, so the centre is
    // returned instead of dividing. Behind the eye, depth is negative and x and y come out
    // mirrored, so check depth first.
    if (std::abs(clip.w) < Mathf::EPSILON) return {0.5f, 0.5f, depth};
    return {0.5f + 0.5f * clip.x / clip.w, 0.5f + 0.5f * clip.y / clip.w, depth};
}
