/*
 * Turns a UTF-8 string into lines of positioned glyphs and the size of the block they fill. Layout
 * walks the characters once and appends each to the current line; when one passes the width,
 * BreakIndex picks the cut, Finish stores the part before it and the rest opens the next line.
 * Nothing is kept between calls.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace TextLayout {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Trailing spaces stay among the line's glyphs and only the width leaves them out; an empty or
// all-space line measures 0.
float WidthWithoutTrailingSpaces(const std::vector<PlacedGlyph>& glyphs) {
    for (size_t i = glyphs.size(); i > 0; --i) {
        if (!IsSpace(glyphs[i - 1].codepoint)) return glyphs[i - 1].x + glyphs[i - 1].advance;
    }
    return 0.0f;
}

// Index at which the overflowing line should be cut: the start of the last word that can move
// to the next line, or the last glyph when the line is one long word.
size_t BreakIndex(const std::vector<PlacedGlyph>& glyphs) {
    // Needs at least one glyph, or size() - 1 wraps around. With two or more the result is at
    // least 1, so both sides of the cut hold a glyph.
    for (size_t i = glyphs.size() - 1; i > 0; --i) {
        const char32_t before = glyphs[i - 1].codepoint, here = glyphs[i].codepoint;
        if (IsSpace(here)) continue;
        if (IsSpace(before) || IsWideScript(before) || IsWideScript(here)) {
            // Cutting after nothing but leading spaces would leave a blank line, so a long word
            // behind them is split before its last glyph instead.
            bool onlySpacesBefore = true;
            for (size_t k = 0; k < i; ++k) onlySpacesBefore = onlySpacesBefore && IsSpace(glyphs[k].codepoint);
            if (!onlySpacesBefore) return i;
        }
    }
    return glyphs.size() - 1;
}

void Finish(TextBlock& block, std::vector<PlacedGlyph>&& glyphs) {
    TextLine line;
    line.width = WidthWithoutTrailingSpaces(glyphs);
    line.glyphs = std::move(glyphs);
    block.width = std::max(block.width, line.width);
    block.lines.push_back(std::move(line));
}

}  // namespace

bool IsWideScript(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF) || (c >= 0x1100 && c <= 0x11FF);
}

TextBlock Layout(std::string_view utf8, const Font& font, float pixelSize, float maxWidth, bool wrap) {
    TextBlock block;
    block.lineHeight = font.LineHeight(pixelSize);
    block.ascent = font.Ascent(pixelSize);
    const bool wrapping = wrap && maxWidth > 0.0f;

    std::vector<PlacedGlyph> line;
    float pen = 0.0f;
    for (char32_t c : Utf8::Decode(utf8)) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            Finish(block, std::move(line));
            line.clear();
            pen = 0.0f;
            continue;
        }
        PlacedGlyph placed;
        placed.codepoint = c;
        placed.glyph = font.GlyphIndex(c);
        if (!line.empty()) pen += font.Kerning(line.back().glyph, placed.glyph, pixelSize);
        placed.x = pen;
        placed.advance = font.Advance(placed.glyph, pixelSize);
        pen += placed.advance;
        line.push_back(placed);

        // Spaces may hang past the edge, and a lone glyph wider than the line stays because it
        // cannot be split. With glyphs 30 wide, no kerning and maxWidth 100, the c of "ab cd" ends
        // at 120: the cut is 3, the finished line measures 60 and c restarts at x 0.
        if (wrapping && !IsSpace(c) && placed.x + placed.advance > maxWidth && line.size() > 1) {
            const size_t cut = BreakIndex(line);
            std::vector<PlacedGlyph> rest(line.begin() + ptrdiff_t(cut), line.end());
            line.resize(cut);
            Finish(block, std::move(line));
            line.clear();
            const float shift = rest.front().x;
            for (PlacedGlyph& g : rest) g.x -= shift;   // kerning across the cut is dropped with it
            line = std::move(rest);
            pen = line.back().x + line.back().advance;
        }
    }
    // Runs for an empty line too, so empty text still has one line of height and a final newline
    // adds a blank one.
    Finish(block, std::move(line));
    block.height = block.lineHeight * float(block.lines.size());
    return block;
}

}  // namespace TextLayout
