#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

UiRect Pixels(const AtlasRegion& r) { return {float(r.x), float(r.y), float(r.width), float(r.height)}; }

// The atlas pixel that a screen point of the image samples, the sprite stretched over the rect.
Vec2 SampleAt(const UiRect& screen, const AtlasRegion& region, Vec2 p) {
    const float u = screen.w > 0 ? (p.x - screen.x) / screen.w : 0.0f;
    const float v = screen.h > 0 ? (p.y - screen.y) / screen.h : 0.0f;
    return {float(region.x) + u * float(region.width), float(region.y) + (1.0f - v) * float(region.height)};
}

// Where a ray from the centre at this angle (radians, anticlockwise from +x) leaves the rect.
Vec2 OnEdge(const UiRect& r, float angle) {
    const Vec2 c = r.Center(), half = r.Size() * 0.5f;
    const Vec2 d(std::cos(angle), std::sin(angle));
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

constexpr float PI = 3.14159265358979f;

}  // namespace

void Image::SetFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Populate(UiMesh& mesh, const UiPlacement& placement) {
    const Vec4 color = DrawColor(placement.alpha);
    if (color.a <= 0.0f) return;
    switch (m_type) {
        case Type::Simple:
            mesh.AddQuad(placement.screen, Pixels(Sprites::Get(m_sprite).region), color);
            break;
        case Type::Sliced:
            PopulateSliced(mesh, placement, color);
            break;
        case Type::Filled:
            PopulateFilled(mesh, placement, color);
            break;
    }
}

void Image::PopulateSliced(UiMesh& mesh, const UiPlacement& placement, Vec4 color) const {
    const Sprite& sprite = Sprites::Get(m_sprite);
    const UiRect& s = placement.screen;
    const AtlasRegion& r = sprite.region;
    // Borders on screen, shrunk evenly when the rect is smaller than both borders together.
    Vec4 b = sprite.border * m_borderScale;
    b.x *= placement.pixelsPerUnit.x;
    b.z *= placement.pixelsPerUnit.x;
    b.y *= placement.pixelsPerUnit.y;
    b.w *= placement.pixelsPerUnit.y;
    const float fitX = b.x + b.z > s.w && b.x + b.z > 0 ? s.w / (b.x + b.z) : 1.0f;
    const float fitY = b.y + b.w > s.h && b.y + b.w > 0 ? s.h / (b.y + b.w) : 1.0f;
    const float xs[4] = {s.x, s.x + b.x * fitX, s.x + s.w - b.z * fitX, s.x + s.w};
    const float ys[4] = {s.y, s.y + b.y * fitY, s.y + s.h - b.w * fitY, s.y + s.h};
    const float us[4] = {float(r.x), float(r.x) + sprite.border.x, float(r.x + r.width) - sprite.border.z,
                         float(r.x + r.width)};
    // Rows count from the top of the sprite, screen y from the bottom.
    const float vs[4] = {float(r.y + r.height), float(r.y + r.height) - sprite.border.y, float(r.y) + sprite.border.w,
                         float(r.y)};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const UiRect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const UiRect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            mesh.AddQuad(cell, uv, color);
        }
    }
}

void Image::PopulateFilled(UiMesh& mesh, const UiPlacement& placement, Vec4 color) const {
    if (m_fillAmount <= 0.0f) return;
    const AtlasRegion& region = Sprites::Get(m_sprite).region;
    const UiRect& s = placement.screen;
    if (m_fillMethod != FillMethod::Radial360) {
        UiRect part = s;
        if (m_fillMethod == FillMethod::Horizontal) {
            part.w = s.w * m_fillAmount;
            if (m_fillOrigin == 1) part.x = s.x + s.w - part.w;
        } else {
            part.h = s.h * m_fillAmount;
            if (m_fillOrigin == 1) part.y = s.y + s.h - part.h;
        }
        const Vec2 a = SampleAt(s, region, {part.x, part.y + part.h});
        const Vec2 b = SampleAt(s, region, {part.x + part.w, part.y});
        mesh.AddQuad(part, {a.x, a.y, b.x - a.x, b.y - a.y}, color);
        return;
    }
    // A fan from the centre; the sweep's ends and every corner it passes are fan points, so each
    // triangle's outer edge lies on one side of the rect and the fan covers the sweep exactly.
    const float startAngles[4] = {-PI / 2, 0.0f, PI / 2, PI};
    const float start = startAngles[std::clamp(m_fillOrigin, 0, 3)];
    const float sweep = 2.0f * PI * m_fillAmount * (m_fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{0.0f};
    const Vec2 half = s.Size() * 0.5f;
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                   std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    for (float corner : cornerAngles) {
        float offset = corner - start;   // distance along the sweep's direction, in 0..2pi
        if (sweep < 0) offset = -offset;
        offset = std::fmod(std::fmod(offset, 2.0f * PI) + 2.0f * PI, 2.0f * PI);
        if (offset > 0.0f && offset < std::abs(sweep)) angles.push_back(offset);
    }
    angles.push_back(std::abs(sweep));
    std::sort(angles.begin(), angles.end());
    const Vec2 centre = s.Center();
    const float direction = sweep < 0 ? -1.0f : 1.0f;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 p[3] = {centre, OnEdge(s, start + direction * angles[i]), OnEdge(s, start + direction * angles[i + 1])};
        const Vec2 uv[3] = {SampleAt(s, region, p[0]), SampleAt(s, region, p[1]), SampleAt(s, region, p[2])};
        mesh.AddTriangle(p, uv, color);
    }
}
