/*
 * Draws the UI sprites from formulas and records where each one lies in the atlas. Each recipe
 * pairs a size with a shader; DrawInto runs that shader at every pixel centre, writes the colour
 * into the atlas and stores the region in s_sprites, which Get reads. The shaders share one
 * scheme: a distance function, negative inside the shape, goes through Coverage to become a soft
 * edge, and Over stacks the coloured layers from back to front.
 */
#include "engine/ui/sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/ui/ui_palette.h"

namespace {

// A shape: for a pixel centre (x right, y down, in sprite pixels) the colour and coverage there.
using Shader = std::function<Vec4(Vec2 p)>;

struct Recipe {
    SpriteId id;
    const char* name;
    int width, height;
    float border;
    Shader shade;
};

// Indexed by SpriteId and filled by DrawInto, so the order of the recipes does not matter.
std::array<Sprite, size_t(SpriteId::Count)> s_sprites;

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// The half size includes the rounding. With half 32 and radius 24 around (32, 32), the centre
// gives -8 - 24 = -32, while the corner (0, 0) gives about 33.9 - 24 = 9.9 and so stays clear.
float BoxDistance(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float CircleDistance(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// Clamping t to the segment gives the rounded ends. The two points must differ, as the squared
// length is the divisor.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Distance to a convex polygon given clockwise or anticlockwise; negative inside.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& points) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        best = std::min(best, SegmentDistance(p, points[j], points[i]));
        const Vec2 a = points[i], b = points[j];
        // Counts the edges crossed by a ray going right from p; an odd count means inside. The
        // first test also rules out level edges, which would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
}

using UiPalette::Hex;

// Paints `top` over `base` where the shape covers.
Vec4 Over(Vec4 base, Vec4 top, float coverage) {
    // Colours are not premultiplied, so the sum is divided by the resulting alpha. A half-covered
    // top over a clear base keeps its full colour at alpha 0.5, without a dark fringe.
    const float a = top.a * coverage;
    const float outA = a + base.a * (1.0f - a);
    // Both layers are clear here, and the division below would be by zero.
    if (outA <= 0.0f) return Vec4(0.0f);
    const Vec3 rgb = (Vec3(top) * a + Vec3(base) * base.a * (1.0f - a)) / outA;
    return {rgb, outA};
}

const Vec4 WHITE(1.0f);
const Vec4 CLEAR(0.0f);

Vec4 Coin(Vec2 p) {
    const Vec2 c(64.0f, 64.0f);
    Vec4 out = Over(CLEAR, UiPalette::COIN_RIM, Coverage(CircleDistance(p, c, 62.0f)));
    out = Over(out, UiPalette::COIN, Coverage(CircleDistance(p, c, 52.0f)));
    // Taking the absolute distance turns the disc into a ring, here from radius 37 to 43.
    out = Over(out, UiPalette::COIN_RIM, Coverage(std::abs(CircleDistance(p, c, 40.0f)) - 3.0f));
    // With y pointing down, the negative offset puts the shine at the upper left.
    const float shine = CircleDistance(p, c + Vec2(-18.0f, -18.0f), 10.0f);
    return Over(out, Hex(0xFFF1C2, 0.8f), Coverage(shine));
}

Vec4 Padlock(Vec2 p) {
    const Vec4 body = UiPalette::UNAFFORDABLE, dark = UiPalette::TEXT_DARK;
    const float shackle = std::abs(CircleDistance(p, Vec2(48.0f, 44.0f), 26.0f)) - 7.0f;
    // Keeps only the part of the ring down to y = 60. The body starts at y = 54 and is painted
    // later, so it hides the cut ends.
    const float shackleArea = p.y <= 60.0f ? shackle : 1e9f;
    Vec4 out = Over(CLEAR, Hex(0x6B7785), Coverage(shackleArea));
    out = Over(out, body, Coverage(BoxDistance(p, Vec2(48.0f, 88.0f), Vec2(40.0f, 34.0f), 10.0f)));
    out = Over(out, dark, Coverage(CircleDistance(p, Vec2(48.0f, 82.0f), 8.0f)));
    return Over(out, dark, Coverage(BoxDistance(p, Vec2(48.0f, 96.0f), Vec2(3.5f, 12.0f), 2.0f)));
}

Vec4 Chest(Vec2 p) {
    const Vec4 wood = Hex(0x8A5A34), lid = Hex(0xA86E3E), gold = UiPalette::COIN;
    Vec4 out = Over(CLEAR, wood, Coverage(BoxDistance(p, Vec2(64.0f, 74.0f), Vec2(58.0f, 34.0f), 8.0f)));
    out = Over(out, lid, Coverage(BoxDistance(p, Vec2(64.0f, 30.0f), Vec2(58.0f, 24.0f), 14.0f)));
    // The lid reaches down to y = 54 over the wood, and this band from 47 to 57 covers its lower
    // edge.
    out = Over(out, gold, Coverage(BoxDistance(p, Vec2(64.0f, 52.0f), Vec2(58.0f, 5.0f), 2.0f)));
    out = Over(out, gold, Coverage(BoxDistance(p, Vec2(22.0f, 64.0f), Vec2(5.0f, 44.0f), 2.0f)));
    out = Over(out, gold, Coverage(BoxDistance(p, Vec2(106.0f, 64.0f), Vec2(5.0f, 44.0f), 2.0f)));
    return Over(out, gold, Coverage(BoxDistance(p, Vec2(64.0f, 60.0f), Vec2(11.0f, 14.0f), 4.0f)));
}

float Dashes(Vec2 p) {
    // Dashes run along the edge: on for 12 px, off for 8, measured along x on the horizontal edges
    // and along y on the vertical ones.
    const bool horizontal = std::min(p.y, 64.0f - p.y) < std::min(p.x, 64.0f - p.x);
    // The nearer edge decides the axis. The 64 in the test above is the dashed sprite's size, so
    // the two must change together.
    const float along = horizontal ? p.x : p.y;
    return std::fmod(along, 20.0f) < 12.0f ? 1.0f : 0.0f;
}

const std::vector<Recipe>& Recipes() {
    // RoundedRect's border equals its corner radius, 24, so a sliced corner holds the whole curve.
    static const std::vector<Recipe> recipes = {
        {SpriteId::White, "White", 4, 4, 0.0f, [](Vec2) { return WHITE; }},
        {SpriteId::RoundedRect, "RoundedRect", 64, 64, 24.0f,
         [](Vec2 p) { return Vec4(1, 1, 1, Coverage(BoxDistance(p, Vec2(32.0f), Vec2(32.0f), 24.0f))); }},
        {SpriteId::RoundedRectDashed, "RoundedRectDashed", 64, 64, 24.0f,
         [](Vec2 p) {
             // The stroke reaches 3 px to each side of a box of half size 29, so its outer side
             // just meets the sprite's edge at 32.
             const float edge = std::abs(BoxDistance(p, Vec2(32.0f), Vec2(29.0f), 22.0f)) - 3.0f;
             return Vec4(1, 1, 1, Coverage(edge) * Dashes(p));
         }},
        {SpriteId::Circle, "Circle", 128, 128, 0.0f,
         [](Vec2 p) { return Vec4(1, 1, 1, Coverage(CircleDistance(p, Vec2(64.0f), 63.0f))); }},
        {SpriteId::Ring, "Ring", 128, 128, 0.0f,
         [](Vec2 p) { return Vec4(1, 1, 1, Coverage(std::abs(CircleDistance(p, Vec2(64.0f), 55.0f)) - 8.0f)); }},
        {SpriteId::ArrowDown, "ArrowDown", 96, 128, 0.0f,
         [](Vec2 p) {
             const float head = PolygonDistance(p, {{4, 60}, {92, 60}, {48, 124}});
             const float shaft = BoxDistance(p, Vec2(48.0f, 34.0f), Vec2(18.0f, 30.0f), 6.0f);
             // The smaller distance joins the two shapes. The shaft ends at y = 64, past the
             // head's start at 60, which leaves no gap.
             return Vec4(1, 1, 1, Coverage(std::min(head, shaft)));
         }},
        {SpriteId::ArrowRight, "ArrowRight", 128, 96, 0.0f,
         [](Vec2 p) {
             const float head = PolygonDistance(p, {{60, 4}, {60, 92}, {124, 48}});
             const float shaft = BoxDistance(p, Vec2(34.0f, 48.0f), Vec2(30.0f, 18.0f), 6.0f);
             return Vec4(1, 1, 1, Coverage(std::min(head, shaft)));
         }},
        {SpriteId::Coin, "Coin", 128, 128, 0.0f, Coin},
        {SpriteId::Padlock, "Padlock", 96, 128, 0.0f, Padlock},
        {SpriteId::Chest, "Chest", 128, 112, 0.0f, Chest},
        {SpriteId::Cross, "Cross", 96, 96, 0.0f,
         [](Vec2 p) {
             const float stroke = std::min(SegmentDistance(p, {18, 18}, {78, 78}), SegmentDistance(p, {78, 18}, {18, 78}));
             // Half the stroke's thickness: strokes are 18 px wide and their round ends stay 9 px
             // from the sprite's edge.
             return Vec4(1, 1, 1, Coverage(stroke - 9.0f));
         }},
    };
    return recipes;
}

}  // namespace

namespace Sprites {

const Sprite& Get(SpriteId id) {
    // Must come before the read, or the entry could still be empty.
    UiAtlas::Instance();   // draws the sprites on first use
    return s_sprites[size_t(id)];
}

const char* Name(SpriteId id) {
    for (const Recipe& recipe : Recipes()) {
        if (recipe.id == id) return recipe.name;
    }
    return "";
}

void DrawInto(UiAtlas& atlas) {
    // Each sprite gets a one-pixel frame repeating its edge pixels, so the renderer's bilinear
    // filter at the sprite's edge blends with the sprite itself, not with its atlas neighbours:
    // without it a stretched sprite (a bar filled with White) fades out over half a texel, which is
    // many pixels on screen.
    for (const Recipe& recipe : Recipes()) {
        const AtlasRegion padded = atlas.Allocate(recipe.width + 2, recipe.height + 2);
        for (int y = -1; y <= recipe.height; ++y) {
            for (int x = -1; x <= recipe.width; ++x) {
                // The frame positions -1 and width fall back to the nearest real pixel, so column
                // -1 is shaded at x = 0.5, just like column 0.
                const Vec2 at(float(std::clamp(x, 0, recipe.width - 1)) + 0.5f,
                              float(std::clamp(y, 0, recipe.height - 1)) + 0.5f);
                // Keeps each channel within 0..255 after scaling, as a larger value would wrap in
                // the byte.
                const Vec4 colour = glm::clamp(recipe.shade(at), 0.0f, 1.0f);
                uint8_t* p = atlas.Pixel(padded.x + 1 + x, padded.y + 1 + y);
                for (int k = 0; k < 4; ++k) p[k] = uint8_t(std::lround(colour[k] * 255.0f));
            }
        }
        // The stored region leaves the frame out, so sprite coordinates begin at the first real
        // pixel.
        AtlasRegion region = padded;
        region.x += 1;
        region.y += 1;
        region.width = recipe.width;
        region.height = recipe.height;
        s_sprites[size_t(recipe.id)] = {region, Vec4(recipe.border)};
    }
    atlas.Touch();
}

}  // namespace Sprites
