// TextLayout: places a string's glyphs in lines for one face and pixel size, breaking lines at
// spaces, before and after Han, kana and Hangul characters (which have no spaces between words),
// and inside a word only when the word alone is wider than the line. Positions are pixels from the
// top-left of the text block, x right, baseline y down. Measurement and drawing share it, so what
// a caption measures is exactly what it draws.
#pragma once
#include <string_view>
#include <vector>

#include "engine/ui/font.h"

struct PlacedGlyph {
    char32_t codepoint = 0;
    int glyph = Font::MISSING_GLYPH;
    float x = 0.0f;         // pen position from the line's start
    float advance = 0.0f;
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;     // without trailing spaces
};

struct TextBlock {
    std::vector<TextLine> lines;
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    float width = 0.0f;     // widest line
    float height = 0.0f;    // lines * lineHeight
};

namespace TextLayout {
// maxWidth <= 0 or wrap false: lines break only at '\n'.
TextBlock Layout(std::string_view utf8, const Font& font, float pixelSize, float maxWidth, bool wrap);
bool IsWideScript(char32_t codepoint);
}  // namespace TextLayout
