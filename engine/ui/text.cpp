/*
 * Turns a string into glyph quads, with an optional outline or shadow. Populate picks a whole
 * pixel size, takes the line layout from a cache, has PlaceGlyphs align the lines and fetch glyphs
 * from the atlas, then emits the quads once per effect copy and once for the text itself. Measure
 * runs the same layout without touching the cache.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_atlas.h"

void Text::SetEffect(Effect effect, Vec4 color, float distance) {
    m_effect = effect;
    m_effectColor = color;
    m_effectDistance = distance;
}

// A 36 unit font at 1.5 pixels per unit is laid out at 54 pixels; the lower limit keeps tiny text
// at one pixel.
int Text::PixelSize(float fontSize, float pixelsPerUnit) {
    return std::clamp(int(std::lround(fontSize * pixelsPerUnit)), 1, 512);
}

TextBlock Text::Measure(float pixelsPerUnit, float widthPixels) const {
    const int pixelSize = PixelSize(m_fontSize, pixelsPerUnit);
    return TextLayout::Layout(m_text, Font::Get(m_font), float(pixelSize), widthPixels, m_wrap);
}

const TextBlock& Text::CachedLayout(int pixelSize, float widthPixels) {
    // Without wrapping the width is left out of the key, so resizing the rectangle does not force
    // a new layout.
    CacheKey key{m_text, m_font, pixelSize, m_wrap ? widthPixels : 0.0f, m_wrap};
    if (!(key == m_cacheKey)) {
        m_cache = TextLayout::Layout(m_text, Font::Get(m_font), float(pixelSize), widthPixels, m_wrap);
        m_cacheKey = std::move(key);
    }
    return m_cache;
}

void Text::Populate(UiMesh& mesh, const UiPlacement& placement) {
    if (m_text.empty()) return;
    const Vec4 color = DrawColor(placement.alpha);
    if (color.a <= 0.0f) return;
    if (placement.pixelsPerUnit.x <= 0.0f || placement.pixelsPerUnit.y <= 0.0f) return;
    const int pixelSize = PixelSize(m_fontSize, placement.canvasScale);
    // The element's own scale, apart from the canvas's: 1.8 pixels per unit on a canvas scale of 2
    // gives 0.9. Glyphs keep their baked size and only their quads shrink.
    const Vec2 squash = placement.pixelsPerUnit / std::max(placement.canvasScale, 1e-6f);
    // Undoes the squash, so a press animation does not rewrap the lines: 180 pixels at 0.9 is laid
    // out as 200.
    const TextBlock& block = CachedLayout(pixelSize, placement.screen.w / squash.x);
    const std::vector<GlyphQuad> quads = PlaceGlyphs(mesh.Atlas(), block, placement.screen, pixelSize, squash);
    const auto draw = [&](Vec2 offset, Vec4 tint) {
        for (const GlyphQuad& q : quads) {
            mesh.AddQuad({q.screen.x + offset.x, q.screen.y + offset.y, q.screen.w, q.screen.h}, q.atlas, tint);
        }
    };
    Vec4 effectColor = m_effectColor;
    // The effect fades along with the text.
    effectColor.a *= color.a;
    const float d = m_effectDistance * placement.pixelsPerUnit.y;
    if (m_effect == Effect::Outline && d > 0.0f) {
        // Four diagonal copies ring the glyph closely enough at outline widths of a few pixels.
        for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) draw(corner * d, effectColor);
    } else if (m_effect == Effect::Shadow && d > 0.0f) {
        // Screen y points up, so the shadow falls to the lower right.
        draw(Vec2(d, -d), effectColor);
    }
    // Drawn last, to lie over its effect copies.
    draw(Vec2(0.0f), color);
}

std::vector<Text::GlyphQuad> Text::PlaceGlyphs(UiAtlas& atlas, const TextBlock& block, const UiRect& squashed,
                                               int pixelSize, Vec2 squash) const {
    // Glyphs are placed in the rect as it would be unsquashed, then scaled toward its corner.
    const UiRect screen{squashed.x, squashed.y, squashed.w / squash.x, squashed.h / squash.y};
    const auto toScreen = [&](const UiRect& r) {
        return UiRect{screen.x + (r.x - screen.x) * squash.x, screen.y + (r.y - screen.y) * squash.y, r.w * squash.x,
                      r.h * squash.y};
    };
    std::vector<GlyphQuad> quads;
    // Alignments count row by row from the top left: 5 is column 2, row 1, so right and middle.
    const int column = int(m_alignment) % 3, row = int(m_alignment) / 3;
    float top = screen.y + screen.h;
    // A 40 high block in a 100 high rectangle starts at 70, leaving 30 above and below.
    if (row == 1) top = screen.y + (screen.h + block.height) * 0.5f;
    if (row == 2) top = screen.y + block.height;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        float left = screen.x;
        if (column == 1) left = screen.x + (screen.w - line.width) * 0.5f;
        if (column == 2) left = screen.x + screen.w - line.width;
        // Whole pixels keep the glyphs crisp.
        const float baseline = std::round(top - block.ascent - block.lineHeight * float(i));
        left = std::round(left);
        for (const PlacedGlyph& g : line.glyphs) {
            // The positions of later glyphs already include the space.
            if (g.codepoint == U' ') continue;
            const AtlasGlyph baked = atlas.Glyph(m_font, pixelSize, g.glyph);
            if (baked.region.width == 0) continue;
            const float x = left + std::round(g.x) + float(baked.offsetX);
            const float glyphTop = baseline - float(baked.offsetY);
            const float w = float(baked.region.width), h = float(baked.region.height);
            quads.push_back({toScreen({x, glyphTop - h, w, h}), {float(baked.region.x), float(baked.region.y), w, h}});
        }
    }
    return quads;
}
