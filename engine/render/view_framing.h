// ViewFraming: how a stage is framed while its battle is fought: the drawn view lifted, moved and
// pitched in the camera's own axes and its field of view widened, eased in when the battle starts
// and out when it ends. Like the shake it moves only the picture: the camera's transform and field
// of view stay where the game put them, so the pencil's drawing plane and the spot the winners
// turn to are the same drawn or headless. What hangs under the camera (a coin in flight, the
// counter it lands on) is drawn as the plain camera would draw it, and whatever places itself over
// a body on screen (a health bar, a coin leaving a fallen enemy) asks WorldToViewportPoint here.
// It runs only while a renderer draws.
#pragma once
#include "engine/base/math.h"

class Camera;

struct ViewFrame {
    Vec3 offset{0.0f};            // camera-local world units: x right, y up, z forward
    float pitchDegrees = 0.0f;    // more looking down
    float fieldOfViewDelta = 0.0f;
};

class ViewFraming {
public:
    static constexpr float EASE_SECONDS = 1.0f;

    static ViewFraming& Instance();

    void SetEnabled(bool enabled);   // off drops any framing at once
    bool Enabled() const { return m_enabled; }

    // Eases from the frame shown now to this one; a plain ViewFrame() eases back to the camera.
    void FrameTo(const ViewFrame& target);
    void Clear();                    // back to the camera at once
    void Advance(float realSeconds);

    const ViewFrame& Current() const { return m_current; }
    bool Active() const;

    // The drawn view, world to OpenGL eye space, and its projection.
    Mat4 ViewMatrix(const Camera& camera) const;
    Mat4 ProjectionMatrix(const Camera& camera) const;
    // Turns a model matrix of something under the camera so the drawn view shows it where the plain
    // camera would.
    Mat4 UnderCamera(const Camera& camera, const Mat4& model) const;
    // Where the drawn picture shows a world point, as Camera::WorldToViewportPoint.
    Vec3 WorldToViewportPoint(const Camera& camera, const Vec3& world) const;

private:
    bool m_enabled = false;
    ViewFrame m_from;
    ViewFrame m_to;
    ViewFrame m_current;
    float m_age = 0.0f;
};
