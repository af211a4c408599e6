// UiAtlas: the one image every UI quad samples. Our sprites are drawn into it once, at first use,
// and glyphs are baked into it as text asks for them (face, pixel size, glyph). It grows downwards
// when it fills; at its largest size a full atlas forgets its glyphs and bakes them again, keeping
// the sprites. Regions are kept in pixels and turned into texture coordinates when drawn, so a
// growth never invalidates them. Every change bumps the image's version for the renderer.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/overlay.h"
#include "engine/ui/font.h"

struct AtlasRegion {
    int x = 0, y = 0, width = 0, height = 0;   // pixels; y counts rows from the top
};

struct AtlasGlyph {
    AtlasRegion region;
    int offsetX = 0, offsetY = 0;   // from the pen on the baseline, y down
};

class UiAtlas {
public:
    static constexpr int WIDTH = 1024;
    static constexpr int START_HEIGHT = 512;
    static constexpr int MAX_HEIGHT = 4096;
    static constexpr uint32_t IMAGE_ID = 0x55490001;   // "UI" 1

    static UiAtlas& Instance();

    const OverlayImage& Image() const { return m_image; }
    AtlasGlyph Glyph(FontStyle style, int pixelSize, int glyph);   // a copy: a refill moves the rest
    // A free region of this size filled by the caller through Pixel(); fails (width 0) when full.
    AtlasRegion Allocate(int width, int height);
    uint8_t* Pixel(int x, int y) { return &m_image.rgba[size_t((y * m_image.width + x) * 4)]; }
    void Touch() { ++m_image.version; }
    Vec2 Uv(float x, float y) const { return {x / float(m_image.width), y / float(m_image.height)}; }
    size_t GlyphCount() const { return m_glyphs.size(); }

private:
    struct Shelf {
        int y, height, used;
    };
    UiAtlas();
    AtlasRegion Place(int width, int height);
    void Grow();
    void ForgetGlyphs();

    OverlayImage m_image;
    std::vector<Shelf> m_shelves;
    int m_nextShelfY = 0;
    size_t m_fixedShelves = 0;    // shelves holding sprites, kept when the glyphs are forgotten
    int m_fixedY = 0;
    bool m_spritesDrawn = false;
    std::unordered_map<uint64_t, AtlasGlyph> m_glyphs;
};
