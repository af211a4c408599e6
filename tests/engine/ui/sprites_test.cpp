/*
 * Checks the built-in sprites by reading their pixels back from the shared atlas. Points inside
 * and outside each listed shape are sampled for opacity, all regions are compared in pairs for
 * overlap, and the coin is checked for its exact colour.
 */
#include <gtest/gtest.h>

#include "engine/ui/sprites.h"
#include "engine/ui/ui_atlas.h"

namespace {
// Takes u and v as fractions of the sprite's region, with v running down from the top, and returns
// the fourth byte of the pixel, its alpha. The min keeps a fraction of 1.0 on the last column or
// row instead of reading the neighbouring region.
uint8_t AlphaAt(const Sprite& sprite, float u, float v) {
    const int x = std::min(sprite.region.width - 1, int(u * float(sprite.region.width)));
    const int y = std::min(sprite.region.height - 1, int(v * float(sprite.region.height)));
    return UiAtlas::Instance().Pixel(sprite.region.x + x, sprite.region.y + y)[3];
}
}  // namespace

TEST(Sprites, EveryShapeIsDrawnInItsOwnRegion) {
    struct Case { SpriteId id; float u, v; bool solid; const char* why; };
    const Case cases[] = {
        {SpriteId::White, 0.5f, 0.5f, true, "plain white is opaque"},
        {SpriteId::RoundedRect, 0.5f, 0.5f, true, "panel centre"},
        {SpriteId::RoundedRect, 0.0f, 0.0f, false, "panel corner is rounded off"},
        {SpriteId::Circle, 0.5f, 0.5f, true, "circle centre"},
        {SpriteId::Circle, 0.02f, 0.02f, false, "outside the circle"},
        {SpriteId::Ring, 0.5f, 0.5f, false, "a ring is hollow"},
        {SpriteId::Ring, 0.5f, 0.07f, true, "on the ring"},
        {SpriteId::ArrowDown, 0.5f, 0.9f, true, "arrow head at the bottom"},
        {SpriteId::ArrowDown, 0.05f, 0.1f, false, "beside the shaft"},
        {SpriteId::Coin, 0.5f, 0.5f, true, "coin face"},
        {SpriteId::Padlock, 0.5f, 0.7f, true, "padlock body"},
        {SpriteId::Chest, 0.5f, 0.6f, true, "chest"},
        {SpriteId::Cross, 0.5f, 0.5f, true, "where the strokes cross"},
        {SpriteId::Cross, 0.5f, 0.12f, false, "between the arms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Sprite& sprite = Sprites::Get(c.id);
        // Stops here on an empty region, because AlphaAt would otherwise compute the index -1 from
        // a width of zero.
        ASSERT_GT(sprite.region.width, 0) << Sprites::Name(c.id);
        // The gap between 30 and 200 makes a point that lands on a half-covered edge fail either
        // way, so sample points have to lie clearly inside or outside the shape.
        if (c.solid) {
            EXPECT_GT(AlphaAt(sprite, c.u, c.v), 200);
        } else {
            EXPECT_LT(AlphaAt(sprite, c.u, c.v), 30);
        }
    }
    for (int a = 0; a < int(SpriteId::Count); ++a) {
        for (int b = a + 1; b < int(SpriteId::Count); ++b) {
            const AtlasRegion ra = Sprites::Get(SpriteId(a)).region, rb = Sprites::Get(SpriteId(b)).region;
            // Two regions are apart when one ends at or before the start of the other on either
            // axis; sharing an edge is allowed.
            const bool apart = ra.x + ra.width <= rb.x || rb.x + rb.width <= ra.x || ra.y + ra.height <= rb.y ||
                               rb.y + rb.height <= ra.y;
            EXPECT_TRUE(apart) << Sprites::Name(SpriteId(a)) << " overlaps " << Sprites::Name(SpriteId(b));
        }
    }
}

TEST(Sprites, TheCoinWearsThePaletteGold) {
    const Sprite& coin = Sprites::Get(SpriteId::Coin);
    // The point is 20 pixels right of and below the centre, so it stays in the region as long as
    // the coin is more than 40 pixels wide and high.
    const uint8_t* centre = UiAtlas::Instance().Pixel(coin.region.x + coin.region.width / 2 + 20,
                                                       coin.region.y + coin.region.height / 2 + 20);
    EXPECT_EQ(centre[0], 0xFF);
    EXPECT_EQ(centre[1], 0xC8);
    EXPECT_EQ(centre[2], 0x3D);
}
