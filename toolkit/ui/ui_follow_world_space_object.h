// UIFollowWorldSpaceObject: keeps a UI element over a point of the 3D scene (a label over a
// soldier, a coin's target). Each frame the target's position is seen through the main camera and
// turned into canvas units from the canvas's centre, plus an offset. The element is meant to be a
// direct child of the canvas, anchored at its centre; the canvas is the screen stack's root
// canvas unless one is set.
#pragma once
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class Canvas;
class Transform;

class UIFollowWorldSpaceObject final : public Component {
public:
    explicit UIFollowWorldSpaceObject(Vec2 offset = Vec2(0.0f)) : m_offset(offset) {}

    void SetCanvas(Canvas* canvas);
    void SetTarget(Transform* target);
    void SetFollow(bool follow) { m_follow = follow; }

    void Start() override;
    void Update() override;

private:
    void Place();

    Ref<GameObject> m_followTarget;
    Ref<Canvas> m_canvas;
    bool m_follow = true;
    Vec2 m_offset;
};
