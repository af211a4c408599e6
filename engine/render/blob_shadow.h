// BlobShadow: the soft dark patch on the ground under a figure. It stays flat on the ground plane
// under its object wherever the object goes and fades and shrinks as the object rises, which is
// all the grounding a toy-like figure needs (there are no shadow maps).
#pragma once
#include "engine/scene/component.h"

class BlobShadow final : public Component {
public:
    static constexpr float FADE_HEIGHT = 3.0f;   // at this height above the ground it is gone

    BlobShadow() = default;
    explicit BlobShadow(float radius, float opacity = 0.35f) : m_radius(radius), m_opacity(opacity) {}

    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    float Opacity() const { return m_opacity; }
    void SetOpacity(float opacity) { m_opacity = opacity; }
    float GroundHeight() const { return m_groundHeight; }
    void SetGroundHeight(float y) { m_groundHeight = y; }

private:
    float m_radius = 0.4f;
    float m_opacity = 0.35f;
    float m_groundHeight = 0.0f;
};
