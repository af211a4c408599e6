// Animated targets: the two narrow doors through which a clip's colour and UI tracks reach the
// things they animate. The animation layer knows no renderer and no UI type; a mesh renderer, a
// sprite, a line or a UI image implements AnimatedColor, and the UI's rectangle implements
// AnimatedRect, and the animator finds them on the target object with GetComponent.
#pragma once
#include "engine/base/math.h"

class AnimatedColor {
public:
    virtual ~AnimatedColor() = default;
    virtual Vec4 GetAnimatedColor() const = 0;            // straight RGBA
    virtual void SetAnimatedColor(const Vec4& color) = 0;
};

class AnimatedRect {
public:
    virtual ~AnimatedRect() = default;
    virtual Vec2 GetAnchoredPosition() const = 0;
    virtual void SetAnchoredPosition(const Vec2& position) = 0;
    virtual Vec2 GetSizeDelta() const = 0;
    virtual void SetSizeDelta(const Vec2& size) = 0;
};
