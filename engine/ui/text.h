// Text: a UTF-8 caption drawn in its rectangle. It is laid out at the pixel size it has on screen
// (font size times the canvas scale), so it stays sharp on any screen; a squash or pop animation
// scales the laid-out glyphs instead of baking new sizes every frame. It is aligned in the rectangle by
// one of nine anchors and wrapped to its width when asked. An outline or a drop shadow in a second
// colour keeps it readable over the scene. Characters the face lacks show as boxes.
#pragma once
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Graphic {
public:
    enum class Effect { None, Outline, Shadow };

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    FontStyle GetFont() const { return m_font; }
    void SetFont(FontStyle font) { m_font = font; }
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool wrap) { m_wrap = wrap; }
    void SetEffect(Effect effect, Vec4 color, float distance);   // distance in canvas units
    Effect GetEffect() const { return m_effect; }

    // The laid-out block at this many pixels per canvas unit, for measuring; pixels.
    TextBlock Measure(float pixelsPerUnit, float widthPixels) const;
    static int PixelSize(float fontSize, float pixelsPerUnit);

    void Populate(UiMesh& mesh, const UiPlacement& placement) override;

private:
    // The last layout, kept while the text, face, size and width stay the same: most captions change
    // far less often than they are drawn.
    const TextBlock& CachedLayout(int pixelSize, float widthPixels);
    struct GlyphQuad {
        UiRect screen, atlas;
    };
    std::vector<GlyphQuad> PlaceGlyphs(UiAtlas& atlas, const TextBlock& block, const UiRect& screen, int pixelSize,
                                       Vec2 squash) const;

    std::string m_text;
    FontStyle m_font = FontStyle::Regular;
    float m_fontSize = 40.0f;
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
    bool m_wrap = false;
    Effect m_effect = Effect::None;
    Vec4 m_effectColor{0.106f, 0.165f, 0.29f, 1.0f};   // #1B2A4A
    float m_effectDistance = 3.0f;

    struct CacheKey {
        std::string text;
        FontStyle font = FontStyle::Regular;
        int pixelSize = 0;
        float width = -1.0f;
        bool wrap = false;
        bool operator==(const CacheKey&) const = default;
    };
    CacheKey m_cacheKey;
    TextBlock m_cache;
};
