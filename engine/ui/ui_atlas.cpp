/*
 * Packs sprites and glyph bitmaps into one RGBA image, in horizontal shelves filled from left to
 * right. Glyph looks in the cache first and otherwise renders the glyph, finds room through Place
 * and copies its coverage in as white with alpha. Place grows the image while it may; once that
 * fails, Glyph empties the glyph shelves and tries again. Sprites go in before any glyph, so their
 * shelves lie at the top and survive this.
 */
#include "engine/ui/ui_atlas.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/ui/sprites.h"

namespace {
constexpr int PADDING = 1;   // keeps bilinear sampling from bleeding between neighbours

// Bold sits in bit 56, the pixel size in bits 32 to 55 and the glyph index in the low 32, so the
// fields cannot overlap: regular, size 40, glyph 5 gives (40 << 32) | 5.
uint64_t GlyphKey(FontStyle style, int pixelSize, int glyph) {
    return (uint64_t(style == FontStyle::Bold) << 56) | (uint64_t(uint32_t(pixelSize) & 0xFFFFFF) << 32) |
           uint64_t(uint32_t(glyph));
}
}  // namespace

UiAtlas& UiAtlas::Instance() {
    static UiAtlas atlas;
    if (!atlas.m_spritesDrawn) {
        // Set before drawing, so a call to Instance from inside DrawInto would return at once
        // instead of starting over.
        atlas.m_spritesDrawn = true;
        Sprites::DrawInto(atlas);
        // Marks where the sprites end. A region allocated after this point on a new shelf is lost
        // when the glyphs are forgotten.
        atlas.m_fixedShelves = atlas.m_shelves.size();
        atlas.m_fixedY = atlas.m_nextShelfY;
    }
    return atlas;
}

UiAtlas::UiAtlas() {
    m_image.id = IMAGE_ID;
    m_image.width = WIDTH;
    m_image.height = START_HEIGHT;
    m_image.rgba.assign(size_t(WIDTH * START_HEIGHT * 4), 0);
    m_image.version = 1;
}

AtlasRegion UiAtlas::Place(int width, int height) {
    const int w = width + PADDING * 2, h = height + PADDING * 2;
    if (w > m_image.width) return {};
    for (Shelf& shelf : m_shelves) {
        // A shelf takes heights from three quarters of its own up to all of it, so small glyphs do
        // not waste tall shelves: one 40 high accepts 30 to 40, padding included.
        if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.used + w <= m_image.width) {
            AtlasRegion r{shelf.used + PADDING, shelf.y + PADDING, width, height};
            shelf.used += w;
            return r;
        }
    }
    while (m_nextShelfY + h > m_image.height) {
        if (m_image.height >= MAX_HEIGHT) return {};
        Grow();
    }
    m_shelves.push_back({m_nextShelfY, h, w});
    m_nextShelfY += h;
    return {PADDING, m_shelves.back().y + PADDING, width, height};
}

void UiAtlas::Grow() {
    m_image.height *= 2;
    // The width never changes, so new rows are appended and old pixels keep their coordinates. The
    // buffer may move, though: a pointer from Pixel must not be held across a growth.
    m_image.rgba.resize(size_t(m_image.width * m_image.height * 4), 0);
    Touch();
}

void UiAtlas::ForgetGlyphs() {
    Log::Info("ui: the text atlas is full; baking its glyphs again");
    m_glyphs.clear();
    m_shelves.resize(m_fixedShelves);
    m_nextShelfY = m_fixedY;
    std::fill(m_image.rgba.begin() + ptrdiff_t(m_fixedY) * m_image.width * 4, m_image.rgba.end(), uint8_t(0));
    Touch();
}

AtlasRegion UiAtlas::Allocate(int width, int height) {
    AtlasRegion region = Place(width, height);
    Touch();
    return region;
}

AtlasGlyph UiAtlas::Glyph(FontStyle style, int pixelSize, int glyph) {
    const uint64_t key = GlyphKey(style, pixelSize, glyph);
    if (auto found = m_glyphs.find(key); found != m_glyphs.end()) return found->second;

    const GlyphBitmap bitmap = Font::Get(style).Render(glyph, float(pixelSize));
    AtlasRegion region = Place(bitmap.width, bitmap.height);
    // A blank glyph also has a region of width 0; checking the bitmap's width keeps it from
    // emptying the atlas.
    if (region.width == 0 && bitmap.width > 0) {
        ForgetGlyphs();
        region = Place(bitmap.width, bitmap.height);   // still too big: drawn as nothing
    }
    if (region.width > 0) {
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                uint8_t* p = Pixel(region.x + x, region.y + y);
                p[0] = p[1] = p[2] = 255;
                p[3] = bitmap.coverage[size_t(y * bitmap.width + x)];
            }
        }
        Touch();
    }
    AtlasGlyph entry{region, bitmap.offsetX, bitmap.offsetY};
    return m_glyphs.emplace(key, entry).first->second;
}
