// Image: a sprite drawn into its rectangle, tinted by its colour. Simple stretches the sprite,
// Sliced keeps the sprite's borders at their size (rounded panels at any size) and Filled shows
// only a part of it: horizontal and vertical bars from either end, or a radial sweep around the
// centre from the bottom, right, top or left, clockwise or not (the cooldown and progress fills).
#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/sprites.h"

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    SpriteId GetSprite() const { return m_sprite; }
    void SetSprite(SpriteId sprite) { m_sprite = sprite; }
    Type GetType() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    FillOrigin GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);   // clamped to 0..1
    // Sliced borders are sprite pixels times this, in canvas units.
    void SetBorderScale(float scale) { m_borderScale = scale; }

    void Populate(UiMesh& mesh, const UiPlacement& placement) override;

private:
    void PopulateSliced(UiMesh& mesh, const UiPlacement& placement, Vec4 color) const;
    void PopulateFilled(UiMesh& mesh, const UiPlacement& placement, Vec4 color) const;

    SpriteId m_sprite = SpriteId::White;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.0f;
    float m_borderScale = 1.0f;
};
