// SpriteRenderer: a flat shape in the world (selection ring, shadow, marker), drawn in its
// object's local x-y plane, centred on the object, size in local units; lay it on the ground by
// turning the object 90 degrees about x. Shapes are drawn from their outline, not from images, so
// they stay crisp at any size. Always unlit and blended.
#pragma once
#include "engine/anim/animated_targets.h"
#include "engine/render/color.h"
#include "engine/scene/component.h"

enum class SpriteShape {
    Rect,
    Disc,
    Ring,       // a circle's rim, RingThickness of the radius wide
    SoftDisc,   // fades from the centre outwards: blob shadows, glows
};

class SpriteRenderer final : public Component, public AnimatedColor {
public:
    SpriteRenderer() = default;
    SpriteRenderer(SpriteShape shape, const Vec2& size, const Color& color) : m_shape(shape), m_size(size), m_color(color) {}

    SpriteShape Shape() const { return m_shape; }
    void SetShape(SpriteShape shape) { m_shape = shape; }
    const Vec2& Size() const { return m_size; }
    void SetSize(const Vec2& size) { m_size = size; }
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float RingThickness() const { return m_ringThickness; }
    void SetRingThickness(float fraction) { m_ringThickness = fraction; }

    Vec4 GetAnimatedColor() const override { return m_color; }
    void SetAnimatedColor(const Vec4& color) override { m_color = color; }

private:
    SpriteShape m_shape = SpriteShape::Rect;
    Vec2 m_size{1.0f};
    Color m_color = Colors::WHITE;
    float m_ringThickness = 0.2f;
};
