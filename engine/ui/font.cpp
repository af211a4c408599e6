/*
 * Loads a font face through stb_truetype and answers metric and bitmap requests at a given pixel
 * size. The constructor reads the whole file and sets m_info only on success; the metric and
 * drawing methods test that pointer and use fixed box proportions when it is null. Font units
 * become pixels through Scale, so layout and rendering agree on size. Callers turn a code point
 * into a glyph index first, then ask for its advance, kerning or bitmap.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <stb_truetype.h>

#include "engine/base/log.h"

namespace {
// Proportions of the box drawn for a missing character and of the metrics of a face that failed.
constexpr float BOX_ADVANCE = 0.62f;
constexpr float BOX_WIDTH = 0.5f;
constexpr float BOX_HEIGHT = 0.72f;
// Ascent and descent add up to 1, so a line of a failed face is exactly pixelSize high.
constexpr float FALLBACK_ASCENT = 0.76f;
constexpr float FALLBACK_DESCENT = 0.24f;
constexpr const char* FONT_DIR = "/usr/share/fonts/truetype/dejavu/";
}  // namespace

struct Font::Info {
    stbtt_fontinfo font;
};

Font& Font::Get(FontStyle style) {
    // Both faces are loaded on the first call, whichever style is asked for.
    static Font regular(PathOf(FontStyle::Regular));
    static Font bold(PathOf(FontStyle::Bold));
    return style == FontStyle::Bold ? bold : regular;
}

std::string Font::PathOf(FontStyle style) {
    return std::string(FONT_DIR) + (style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

Font::Font(const std::string& path) {
    // Opened at its end so that tellg gives the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (in) {
        m_file.resize(size_t(in.tellg()));
        in.seekg(0);
        // A short read empties the buffer, which leads to the failure branch below.
        if (!in.read(reinterpret_cast<char*>(m_file.data()), std::streamsize(m_file.size()))) m_file.clear();
    }
    auto info = std::make_unique<Info>();
    const int offset = m_file.empty() ? -1 : stbtt_GetFontOffsetForIndex(m_file.data(), 0);
    // stb_truetype keeps a pointer into m_file instead of a copy, so the buffer must stay
    // unchanged for as long as m_info is used.
    if (offset < 0 || !stbtt_InitFont(&info->font, m_file.data(), offset)) {
        Log::Error("ui: cannot read the font \"", path, "\" (install fonts-dejavu-core); text shows as boxes");
        return;
    }
    m_info = std::move(info);
    stbtt_GetFontVMetrics(&m_info->font, &m_ascent, &m_descent, &m_lineGap);
    // The scale for a one-pixel em is 1 / unitsPerEm, so its inverse recovers the units, 2048 from
    // 1/2048. The floor of 1 keeps Scale from dividing by zero.
    m_unitsPerEm = std::max(1, int(std::lround(1.0f / stbtt_ScaleForMappingEmToPixels(&m_info->font, 1.0f))));
}

// Defined here because unique_ptr needs the complete Info type to delete it.
Font::~Font() = default;

float Font::Scale(float pixelSize) const { return pixelSize / float(m_unitsPerEm); }

int Font::GlyphIndex(char32_t codepoint) const {
    if (!m_info) return MISSING_GLYPH;
    return stbtt_FindGlyphIndex(&m_info->font, int(codepoint));
}

float Font::Ascent(float pixelSize) const {
    return m_info ? float(m_ascent) * Scale(pixelSize) : FALLBACK_ASCENT * pixelSize;
}

float Font::Descent(float pixelSize) const {
    // The face stores its descent as a negative number below the baseline; the sign is flipped to
    // return a positive distance.
    return m_info ? float(-m_descent) * Scale(pixelSize) : FALLBACK_DESCENT * pixelSize;
}

float Font::LineHeight(float pixelSize) const {
    if (!m_info) return (FALLBACK_ASCENT + FALLBACK_DESCENT) * pixelSize;
    return float(m_ascent - m_descent + m_lineGap) * Scale(pixelSize);
}

float Font::Advance(int glyph, float pixelSize) const {
    if (!m_info || glyph == MISSING_GLYPH) return BOX_ADVANCE * pixelSize;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&m_info->font, glyph, &advance, &bearing);
    return float(advance) * Scale(pixelSize);
}

float Font::Kerning(int left, int right, float pixelSize) const {
    if (!m_info || left == MISSING_GLYPH || right == MISSING_GLYPH) return 0.0f;
    return float(stbtt_GetGlyphKernAdvance(&m_info->font, left, right)) * Scale(pixelSize);
}

GlyphBitmap Font::Render(int glyph, float pixelSize) const {
    GlyphBitmap bitmap;
    if (!m_info || glyph == MISSING_GLYPH) {
        // At 32 pixels the box is 16 wide and 23 high, shifted right by 2, with a stroke of 2. The
        // minimums keep it visible at tiny sizes.
        bitmap.width = std::max(3, int(std::lround(BOX_WIDTH * pixelSize)));
        bitmap.height = std::max(4, int(std::lround(BOX_HEIGHT * pixelSize)));
        bitmap.offsetX = std::max(0, int(std::lround((BOX_ADVANCE - BOX_WIDTH) * 0.5f * pixelSize)));
        // y runs down from the baseline, so the box stands on it.
        bitmap.offsetY = -bitmap.height;
        const int stroke = std::max(1, int(std::lround(pixelSize / 16.0f)));
        bitmap.coverage.assign(size_t(bitmap.width * bitmap.height), 0);
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const bool edge = x < stroke || y < stroke || x >= bitmap.width - stroke || y >= bitmap.height - stroke;
                if (edge) bitmap.coverage[size_t(y * bitmap.width + x)] = 255;
            }
        }
        return bitmap;
    }
    const float scale = Scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&m_info->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
    bitmap.width = std::max(0, x1 - x0);
    bitmap.height = std::max(0, y1 - y0);
    bitmap.offsetX = x0;
    bitmap.offsetY = y0;
    bitmap.coverage.assign(size_t(bitmap.width * bitmap.height), 0);
    // A glyph without an outline, such as a space, has an empty box and returns no coverage.
    if (bitmap.width > 0 && bitmap.height > 0) {
        stbtt_MakeGlyphBitmap(&m_info->font, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width,
                              scale, scale, glyph);
    }
    return bitmap;
}
