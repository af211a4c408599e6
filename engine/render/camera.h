// Camera: how the world is seen. A camera looks along its transform's forward (+z) with its up
// (+y) at the top of the picture, through a perspective of fieldOfView degrees (vertical). It draws
// into a normalised viewport rectangle of the screen, which is how a portrait game fits a screen
// of another shape. Screen points are pixels with the origin at the bottom-left; their z (and the
// z of viewport points) is the distance in front of the camera along its forward axis.
//
// The main camera is the first enabled camera in the scene order of enabling; the game has one.
#pragma once
#include "engine/base/math.h"
#include "engine/render/color.h"
#include "engine/scene/component.h"

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};   // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct ViewportRect {
    float x = 0.0f, y = 0.0f, w = 1.0f, h = 1.0f;   // fractions of the screen, origin bottom-left
};

enum class CameraClear { Sky, SolidColor };

class Camera final : public Component {
public:
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float NearClipPlane() const { return m_near; }
    float FarClipPlane() const { return m_far; }
    void SetClipPlanes(float nearPlane, float farPlane);
    const ViewportRect& Rect() const { return m_rect; }
    void SetRect(const ViewportRect& rect) { m_rect = rect; }
    // Portrait fitting: when the viewport would be wider than this width/height ratio (a desktop
    // window turned landscape), it narrows to that ratio, centred, with bars at the sides.
    // 0 (the default) keeps the rectangle as it is.
    float MaxAspect() const { return m_maxAspect; }
    void SetMaxAspect(float widthOverHeight) { m_maxAspect = widthOverHeight; }
    CameraClear ClearMode() const { return m_clear; }
    const Color& BackgroundColor() const { return m_background; }
    void SetBackground(CameraClear mode, const Color& color = Colors::BLACK);

    // The viewport in pixels of the current Display size, after portrait fitting: x, y, w, h.
    Vec4 PixelRect() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;          // world to OpenGL eye space (looking down -z)
    Mat4 ProjectionMatrix() const;    // eye space to clip space, depth -1..1

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(const Vec2& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

private:
    float m_fieldOfView = 50.0f;
    float m_near = 0.3f;
    float m_far = 200.0f;
    ViewportRect m_rect;
    float m_maxAspect = 0.0f;
    CameraClear m_clear = CameraClear::Sky;
    Color m_background = Colors::BLACK;
};
