/*
 * Converts between world, viewport and screen points and builds the matrices for drawing, while a
 * list of enabled cameras decides which one is main. Screen conversions pass through viewport
 * space, and they and the projection all rest on PixelRect, so drawing and picking agree after
 * portrait fitting. Nothing is cached: results follow the current Display size and transform.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/display.h"
#include "engine/scene/transform.h"

namespace {
std::vector<Camera*> s_enabled;   // in the order they were enabled
}  // namespace

// When the front camera is disabled, the one enabled next after it takes over; null means that
// none is enabled.
Camera* Camera::Main() { return s_enabled.empty() ? nullptr : s_enabled.front(); }

void Camera::OnEnable() { s_enabled.push_back(this); }
void Camera::OnDisable() { std::erase(s_enabled, this); }

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    m_near = nearPlane;
    m_far = farPlane;
}

void Camera::SetBackground(CameraClear mode, const Color& color) {
    m_clear = mode;
    m_background = color;
}

Vec4 Camera::PixelRect() const {
    const float w = static_cast<float>(Display::Width());
    const float h = static_cast<float>(Display::Height());
    Vec4 rect(m_rect.x * w, m_rect.y * h, m_rect.w * w, m_rect.h * h);
    // Only the width shrinks, with half the surplus left on each side: 1920 by 1080 with a limit
    // of 0.5 becomes 540 wide, starting at x 690.
    if (m_maxAspect > 0.0f && rect.w > 0.0f && rect.z / rect.w > m_maxAspect) {
        const float fitted = rect.w * m_maxAspect;
        rect.x += (rect.z - fitted) * 0.5f;
        rect.z = fitted;
    }
    return rect;
}

float Camera::Aspect() const {
    const Vec4 rect = PixelRect();
    // An empty viewport gives 1 rather than a division by zero.
    return rect.w > 0.0f && rect.z > 0.0f ? rect.z / rect.w : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    // The camera's own frame has +z forward; OpenGL's eye space looks down -z, so mirror z.
    const Transform& t = GetTransform();
    // Built from position and rotation alone, so the object's scale does not stretch the view.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(m_fieldOfView * Mathf::DEG2RAD, Aspect(), m_near, m_far);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Transform& t = GetTransform();
    const Vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());   // x right, y up, z forward
    const float halfHeight = std::tan(m_fieldOfView * 0.5f * Mathf::DEG2RAD);
    const float halfWidth = halfHeight * Aspect();
    const float depth = local.z;
    // A point level with the camera would divide by zero, so it reads as the centre. Points behind
    // keep a negative depth and come out mirrored in x and y, so check z before using them.
    if (std::abs(depth) < Mathf::EPSILON) return {0.5f, 0.5f, depth};
    return {0.5f + 0.5f * local.x / (depth * halfWidth), 0.5f + 0.5f * local.y / (depth * halfHeight), depth};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const Transform& t = GetTransform();
    const float halfHeight = std::tan(m_fieldOfView * 0.5f * Mathf::DEG2RAD);
    const float halfWidth = halfHeight * Aspect();
    const float depth = viewport.z;
    // Undoes WorldToViewportPoint: 0..1 becomes -1..1, times half the view's size at that depth.
    // Viewport x 0.75 at depth 10 with a halfWidth of 0.5 gives 2.5.
    const Vec3 local((viewport.x * 2.0f - 1.0f) * halfWidth * depth, (viewport.y * 2.0f - 1.0f) * halfHeight * depth, depth);
    return t.Position() + t.Rotation() * local;
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    const Vec4 rect = PixelRect();
    // Sizes below one pixel count as 1, so an empty viewport does not divide by zero.
    return {(screen.x - rect.x) / std::max(rect.z, 1.0f), (screen.y - rect.y) / std::max(rect.w, 1.0f), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    const Vec4 rect = PixelRect();
    return {rect.x + viewport.x * rect.z, rect.y + viewport.y * rect.w, viewport.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const Vec3 nearPoint = ViewportToWorldPoint(Vec3(viewport, m_near));
    // One unit deeper on the same line of sight, so the difference is never zero and gives the
    // ray's direction.
    const Vec3 farPoint = ViewportToWorldPoint(Vec3(viewport, m_near + 1.0f));
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    return ViewportPointToRay(Vec2(ScreenToViewportPoint(Vec3(screen, 0.0f))));
}
