// Graphic: a visible UI element (Image, Text) on an object with a RectTransform. Its colour is the
// authored one; a selectable's state tint multiplies it, and so does the alpha of the canvas groups
// above, so an animation that sets the colour and a button that tints it never fight. A raycast
// target takes the pointer where it is drawn, even when fully transparent (that is how invisible
// blockers work); a graphic that is not one lets the pointer through to what lies below.
#pragma once
#include "engine/anim/animated_targets.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_rect.h"

class RectTransform;

// Where and how strongly a graphic draws this frame.
struct UiPlacement {
    UiRect screen;              // pixels
    Vec2 pixelsPerUnit{1.0f};   // canvas scale times the squash of the element and its parents
    float alpha = 1.0f;         // canvas groups
    float canvasScale = 1.0f;   // pixels per canvas unit without the squash: text bakes at this
};

class Graphic : public Component, public AnimatedColor {
public:
    // What animation colour and alpha tracks reach: the authored colour, under the tints.
    Vec4 GetAnimatedColor() const override { return m_color; }
    void SetAnimatedColor(const Vec4& color) override { m_color = color; }

    Vec4 Color() const { return m_color; }
    void SetColor(Vec4 color) { m_color = color; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    Vec4 Tint() const { return m_tint; }
    void SetTint(Vec4 tint) { m_tint = tint; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }
    Vec4 DrawColor(float groupAlpha) const;

    virtual void Populate(UiMesh& mesh, const UiPlacement& placement) = 0;

private:
    Vec4 m_color{1.0f};
    Vec4 m_tint{1.0f};
    bool m_raycastTarget = true;
};
