#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_atlas.h"

void Text::SetEffect(Effect effect, Vec4 color, float distance) {
    m_effect = effect;
    m_effectColor = color;
    m_effectDistance = distance;
}

int Text::PixelSize(float fontSize, float pixelsPerUnit) {
    return std::clamp(int(std::lround(fontSize * pixelsPerUnit)), 1, 512);
}

TextBlock Text::Measure(float pixelsPerUnit, float widthPixels) const {
    const int pixelSize = PixelSize(m_fontSize, pixelsPerUnit);
    return TextLayout::Layout(m_text, Font::Get(m_font), float(pixelSize), widthPixels, m_wrap);
}

void Text::Populate(UiMesh& mesh, const UiPlacement& placement) {
    if (m_text.empty()) return;
    const Vec4 color = DrawColor(placement.alpha);
    if (color.a <= 0.0f) return;
    const int pixelSize = PixelSize(m_fontSize, placement.pixelsPerUnit.y);
    const TextBlock block = TextLayout::Layout(m_text, Font::Get(m_font), float(pixelSize), placement.screen.w, m_wrap);
    Vec4 effectColor = m_effectColor;
    effectColor.a *= color.a;
    const float d = m_effectDistance * placement.pixelsPerUnit.y;
    if (m_effect == Effect::Outline && d > 0.0f) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                const float k = (dx != 0 && dy != 0) ? 0.7071f : 1.0f;
                DrawBlock(mesh, block, placement.screen, pixelSize, Vec2(float(dx), float(dy)) * d * k, effectColor);
            }
        }
    } else if (m_effect == Effect::Shadow && d > 0.0f) {
        DrawBlock(mesh, block, placement.screen, pixelSize, Vec2(d, -d), effectColor);
    }
    DrawBlock(mesh, block, placement.screen, pixelSize, Vec2(0.0f), color);
}

void Text::DrawBlock(UiMesh& mesh, const TextBlock& block, const UiRect& screen, int pixelSize, Vec2 offset,
                     Vec4 color) const {
    const int column = int(m_alignment) % 3, row = int(m_alignment) / 3;
    float top = screen.y + screen.h;
    if (row == 1) top = screen.y + (screen.h + block.height) * 0.5f;
    if (row == 2) top = screen.y + block.height;
    UiAtlas& atlas = mesh.Atlas();
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        float left = screen.x;
        if (column == 1) left = screen.x + (screen.w - line.width) * 0.5f;
        if (column == 2) left = screen.x + screen.w - line.width;
        // Whole pixels keep the glyphs crisp.
        const float baseline = std::round(top - block.ascent - block.lineHeight * float(i));
        left = std::round(left);
        for (const PlacedGlyph& g : line.glyphs) {
            if (g.codepoint == U' ') continue;
            const AtlasGlyph baked = atlas.Glyph(m_font, pixelSize, g.glyph);
            if (baked.region.width == 0) continue;
            const float x = left + std::round(g.x) + float(baked.offsetX) + offset.x;
            const float glyphTop = baseline - float(baked.offsetY) + offset.y;
            const UiRect quad{x, glyphTop - float(baked.region.height), float(baked.region.width), float(baked.region.height)};
            mesh.AddQuad(quad, {float(baked.region.x), float(baked.region.y), float(baked.region.width), float(baked.region.height)},
                         color);
        }
    }
}
