/*
 * Checks text from UTF-8 decoding through line layout to the quads that are drawn, along with the
 * glyph atlas those quads use. The layout tests compare TextLayout's results with widths summed
 * directly from the font. The drawing tests fill an overlay buffer from a Text component and
 * measure its vertices, with no window involved. The atlas is one shared instance, so glyphs baked
 * by one test are still there for the next, and the atlas tests depend on which glyph sizes have
 * been used before them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "engine/base/log.h"
#include "engine/ui/font.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/utf8.h"

namespace {
const Font& Regular() { return Font::Get(FontStyle::Regular); }

// An independent measure to hold the layout against. A previous of -1 means there is no glyph yet,
// so kerning is added between neighbours and not before the first: seven glyphs give seven
// advances and six kernings. Unlike the layout's width, this sum does include trailing spaces.
float SumOfAdvances(std::string_view text, float px) {
    float width = 0.0f;
    int previous = -1;
    for (char32_t c : Utf8::Decode(text)) {
        const int glyph = Regular().GlyphIndex(c);
        if (previous >= 0) width += Regular().Kerning(previous, glyph, px);
        width += Regular().Advance(glyph, px);
        previous = glyph;
    }
    return width;
}
}  // namespace

TEST(TextLayout, TheSystemFacesAreThere) {
    ASSERT_TRUE(Font::Get(FontStyle::Regular).Loaded()) << Font::PathOf(FontStyle::Regular);
    ASSERT_TRUE(Font::Get(FontStyle::Bold).Loaded()) << Font::PathOf(FontStyle::Bold);
}

TEST(TextLayout, MeasuresAsciiByAdvanceAndKerning) {
    // With wrapping off, the width limit of 0 is not applied and the caption stays on one line.
    const TextBlock block = TextLayout::Layout("LEVEL 3", Regular(), 64.0f, 0.0f, false);
    ASSERT_EQ(block.lines.size(), 1u);
    EXPECT_NEAR(block.width, SumOfAdvances("LEVEL 3", 64.0f), 1e-3f);
    EXPECT_GT(block.width, 64.0f * 3) << "seven characters are wider than three ems";
    EXPECT_FLOAT_EQ(block.height, Regular().LineHeight(64.0f));

    const TextBlock twice = TextLayout::Layout("LEVEL 3", Regular(), 128.0f, 0.0f, false);
    // The tolerance is a whole pixel here, against a thousandth above, because the widths at two
    // sizes are only expected to agree closely.
    EXPECT_NEAR(twice.width, block.width * 2.0f, 1.0f) << "width scales with the pixel size";
    const TextBlock bold = TextLayout::Layout("LEVEL 3", Font::Get(FontStyle::Bold), 64.0f, 0.0f, false);
    EXPECT_GT(bold.width, block.width);

    const TextBlock trailing = TextLayout::Layout("ab   ", Regular(), 32.0f, 0.0f, false);
    EXPECT_NEAR(trailing.width, SumOfAdvances("ab", 32.0f), 1e-3f) << "trailing spaces do not count";
}

TEST(TextLayout, WrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
    const float px = 40.0f;
    const float word = SumOfAdvances("Try", px);
    const TextBlock block = TextLayout::Layout("Try Drawing A Different Weapon", Regular(), px, word * 4.0f, true);
    ASSERT_GE(block.lines.size(), 2u);
    for (const TextLine& line : block.lines) {
        EXPECT_LE(line.width, word * 4.0f + 1e-3f);
        // Calling front needs at least one glyph on the line, so this loop also relies on wrapping
        // not producing an empty line.
        EXPECT_NE(line.glyphs.front().codepoint, U' ') << "a wrapped line does not start with its space";
    }
    // Joining the glyphs of all lines must give the input back, spaces included. A space at a cut
    // therefore stays in the glyph list at the end of its line, although it does not count towards
    // that line's width.
    std::u32string joined;
    for (const TextLine& line : block.lines) {
        for (const PlacedGlyph& g : line.glyphs) joined.push_back(g.codepoint);
    }
    EXPECT_EQ(joined, U"Try Drawing A Different Weapon") << "nothing is lost or repeated at the cuts";

    // There is no space to break at, so the word is cut between characters, each piece being at
    // most 80 pixels wide.
    const TextBlock forced = TextLayout::Layout("Supercalifragilistic", Regular(), px, px * 2.0f, true);
    EXPECT_GT(forced.lines.size(), 2u);
    for (const TextLine& line : forced.lines) EXPECT_LE(line.width, px * 2.0f + 1e-3f);

    // Every newline opens a line, so the final one leaves a third, empty line that still counts in
    // the height.
    const TextBlock lines = TextLayout::Layout("one\ntwo\n", Regular(), px, 0.0f, false);
    EXPECT_EQ(lines.lines.size(), 3u);
    EXPECT_FLOAT_EQ(lines.height, lines.lineHeight * 3.0f);
}

TEST(TextLayout, NamesInHanKanaAndHangulLayOutAsBoxesAndWrapWithoutSpaces) {
    struct Case { const char* what; const char* text; size_t characters; };
    // Glyphs are counted per code point, not per byte: the nine bytes of the Han row give three.
    // In the broken row, C3 is not followed by a continuation byte and becomes one replacement,
    // while the 28 after it survives as a bracket. The cut-off E2 82 gives one replacement for
    // each byte, which makes six in all.
    const Case cases[] = {
        {"Han", "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", 3},             // 王小明
        {"kana", "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89", 3},             // さくら
        {"Hangul", "\xEA\xB9\x80\xEB\xAF\xBC\xEC\xA4\x80", 3},           // 김민준
        {"mixed with Latin", "Ana \xE7\x8E\x8B", 5},
        {"broken UTF-8", "ab\xC3\x28\xE2\x82", 6},   // a b ? ( ? ?
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextBlock block = TextLayout::Layout(c.text, Regular(), 32.0f, 0.0f, false);
        ASSERT_EQ(block.lines.size(), 1u);
        EXPECT_EQ(block.lines[0].glyphs.size(), c.characters);
        EXPECT_GT(block.width, 0.0f);
        for (const PlacedGlyph& g : block.lines[0].glyphs) {
            // The glyph falls back to the box but the code point is kept, so the wrapping rules
            // can still recognise the script.
            if (TextLayout::IsWideScript(g.codepoint)) {
                EXPECT_EQ(g.glyph, Font::MISSING_GLYPH) << "DejaVu has no CJK";
            }
            EXPECT_GT(g.advance, 0.0f);
        }
    }
    // Six Han characters in the width of about three wrap into two lines.
    const std::string six = "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E";
    // Room for 3.5 boxes holds three, and a fourth would pass the limit, so six characters split
    // three and three.
    const float box = Regular().Advance(Font::MISSING_GLYPH, 32.0f);
    const TextBlock wrapped = TextLayout::Layout(six, Regular(), 32.0f, box * 3.5f, true);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].glyphs.size(), 3u);
}

TEST(TextLayout, Utf8DecodingReplacesBrokenSequences) {
    // C3 A9 carries the bits 3 and 29 hex, and 3 * 64 + 0x29 = 0xE9. The four-byte form in the
    // next check goes beyond 16 bits, so the decoder has to return whole code points and not
    // surrogate pairs.
    EXPECT_EQ(Utf8::Decode("\xC3\xA9"), std::vector<char32_t>{0xE9});
    EXPECT_EQ(Utf8::Decode("\xF0\x9F\x98\x80"), std::vector<char32_t>{0x1F600});
    // A stray continuation byte, an overlong form and an encoded surrogate, in that order. How
    // many replacements they produce is left open; what matters is that nothing else comes out and
    // that decoding recovers in time for the z. The z is no hex digit, so it ends the escape
    // before it.
    const std::vector<char32_t> bad = Utf8::Decode("\x80\xC0\xAF\xED\xA0\x80z");
    ASSERT_FALSE(bad.empty());
    EXPECT_EQ(bad.back(), U'z');
    for (size_t i = 0; i + 1 < bad.size(); ++i) EXPECT_EQ(bad[i], Utf8::REPLACEMENT);
}

TEST(UiAtlas, BakesGlyphsAndBoxesWithCoverageAndKeepsThem) {
    UiAtlas& atlas = UiAtlas::Instance();
    const Font& font = Regular();
    const AtlasGlyph a = atlas.Glyph(FontStyle::Regular, 48, font.GlyphIndex(U'A'));
    ASSERT_GT(a.region.width, 0);
    EXPECT_LT(a.offsetY, 0) << "a capital sits above the baseline";
    int covered = 0;
    for (int y = 0; y < a.region.height; ++y) {
        // The comparison adds 0 or 1, which counts the pixels that are more than half covered.
        for (int x = 0; x < a.region.width; ++x) covered += atlas.Pixel(a.region.x + x, a.region.y + y)[3] > 128;
    }
    EXPECT_GT(covered, a.region.width * a.region.height / 8);

    // Read after the first bake, so that any later change of the version comes from the calls
    // below. The repeated request must leave it alone, and the box must raise it, which requires
    // that the box has not been baked at size 48 earlier in the process.
    const uint64_t version = atlas.Image().version;
    const AtlasGlyph again = atlas.Glyph(FontStyle::Regular, 48, font.GlyphIndex(U'A'));
    EXPECT_EQ(again.region.x, a.region.x);
    EXPECT_EQ(atlas.Image().version, version) << "a cached glyph does not touch the image";

    const AtlasGlyph box = atlas.Glyph(FontStyle::Regular, 48, Font::MISSING_GLYPH);
    ASSERT_GT(box.region.width, 4);
    const auto alphaAt = [&](int x, int y) { return atlas.Pixel(box.region.x + x, box.region.y + y)[3]; };
    EXPECT_EQ(alphaAt(0, box.region.height / 2), 255) << "the box has a left edge";
    EXPECT_EQ(alphaAt(box.region.width / 2, box.region.height / 2), 0) << "and is hollow";
    EXPECT_GT(atlas.Image().version, version);
}

namespace {
// The box the glyph quads of one drawn caption cover, on screen.
UiRect DrawnBounds(Text& text, const UiRect& rect, size_t* quads = nullptr, float squash = 1.0f) {
    OverlayDrawData data;
    {
        // The inner block ends the mesh's life before the vertices are read, so the buffer is
        // complete by then.
        UiMesh mesh(data, UiAtlas::Instance());
        text.Populate(mesh, {rect, Vec2(squash), 1.0f, 1.0f});
    }
    // The limits start inverted so that the first vertex replaces both. A caption that draws
    // nothing leaves them that way and gives a large negative size, so the bounds mean something
    // only when there are quads.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const OverlayVertex& v : data.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // Each quad has four vertices of its own, so the count divides evenly.
    if (quads) *quads = data.vertices.size() / 4;
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

TEST(TextDrawing, AlignsTheBlockInsideItsRectangle) {
    Scene scene;
    Text* text = scene.CreateGameObject("Caption")->AddComponent<Text>();
    text->SetText("1,500");
    text->SetFontSize(40.0f);
    const UiRect rect{100, 100, 400, 200};
    struct Case { TextAnchor anchor; const char* what; };
    const Case cases[] = {
        {TextAnchor::UpperLeft, "upper left"},   {TextAnchor::MiddleCenter, "middle centre"},
        {TextAnchor::LowerRight, "lower right"}, {TextAnchor::MiddleLeft, "middle left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text->SetAlignment(c.anchor);
        const UiRect drawn = DrawnBounds(*text, rect);
        // This relies on TextAnchor being numbered row by row from the upper left, three to a row:
        // the lower right as 8 gives column 2 and row 2, the centre as 4 gives column 1 and row 1.
        const int column = int(c.anchor) % 3, row = int(c.anchor) / 3;
        EXPECT_GE(drawn.x, rect.x);
        EXPECT_LE(drawn.x + drawn.w, rect.x + rect.w);
        EXPECT_GE(drawn.y, rect.y);
        EXPECT_LE(drawn.y + drawn.h, rect.y + rect.h);
        if (column == 0) {
            EXPECT_LT(drawn.x - rect.x, 8.0f);
        }
        if (column == 2) {
            EXPECT_LT(rect.x + rect.w - (drawn.x + drawn.w), 8.0f);
        }
        if (column == 1) {
            EXPECT_NEAR(drawn.Center().x, rect.Center().x, 4.0f);
        }
        if (row == 0) {
            // The limits are loose because the drawn quads are smaller than the laid-out line:
            // side bearings and the space above and below the digits lie between them and the edge
            // of the rectangle.
            EXPECT_LT(rect.y + rect.h - (drawn.y + drawn.h), 16.0f) << "digits start under the ascent";
        }
        if (row == 2) {
            EXPECT_LT(drawn.y - rect.y, 16.0f);
        }
        if (row == 1) {
            EXPECT_NEAR(drawn.Center().y, rect.Center().y, 8.0f);
        }
    }
}

TEST(TextDrawing, OutlineAndShadowAddCopiesBehindTheGlyphs) {
    Scene scene;
    Text* text = scene.CreateGameObject("Caption")->AddComponent<Text>();
    text->SetText("LEVEL 3");   // six visible glyphs
    const UiRect rect{0, 0, 600, 100};
    size_t plain = 0, outlined = 0, shadowed = 0;
    DrawnBounds(*text, rect, &plain);
    EXPECT_EQ(plain, 6u) << "spaces draw nothing";
    text->SetEffect(Text::Effect::Outline, Vec4(0, 0, 0, 1), 3.0f);
    const UiRect wide = DrawnBounds(*text, rect, &outlined);
    // The outline draws four copies and the glyph itself, so six glyphs give 30 quads. The shadow
    // below draws one copy and the glyph, which gives 12.
    EXPECT_EQ(outlined, plain * 5);
    text->SetEffect(Text::Effect::Shadow, Vec4(0, 0, 0, 1), 3.0f);
    DrawnBounds(*text, rect, &shadowed);
    EXPECT_EQ(shadowed, plain * 2);
    text->SetEffect(Text::Effect::None, Vec4(0.0f), 0.0f);
    const UiRect bare = DrawnBounds(*text, rect);
    EXPECT_NEAR(wide.w, bare.w + 6.0f, 1e-3f) << "the outline reaches 3 px out on both sides";
}

TEST(UiAtlas, AFullAtlasForgetsItsGlyphsButKeepsTheSprites) {
    UiAtlas& atlas = UiAtlas::Instance();
    const Sprite& coin = Sprites::Get(SpriteId::Coin);
    // Copies the sprite row by row, four bytes to a pixel, because its rows do not lie next to
    // each other in the atlas. The pointer is fetched again for each row and not kept, since the
    // image may change between two calls.
    const auto coinPixels = [&] {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < coin.region.height; ++y) {
            const uint8_t* row = atlas.Pixel(coin.region.x, coin.region.y + y);
            pixels.insert(pixels.end(), row, row + coin.region.width * 4);
        }
        return pixels;
    };
    const std::vector<uint8_t> drawn = coinPixels();
    const int glyph = Regular().GlyphIndex(U'W');
    LogCapture log;
    size_t before = atlas.GlyphCount();
    bool forgot = false;
    for (int size = 150; size < 400 && !forgot; ++size) {
        atlas.Glyph(FontStyle::Regular, size, glyph);
        // A new size adds one glyph, so the count normally rises by one per step; a count that did
        // not rise means the old glyphs were dropped. This holds only while each size is new to
        // the atlas, as an already baked one would also leave the count unchanged.
        forgot = atlas.GlyphCount() <= before;
        before = atlas.GlyphCount();
    }
    ASSERT_TRUE(forgot) << "big glyphs at many sizes fill the atlas";
    EXPECT_TRUE(log.Contains("text atlas is full"));
    // The glyphs are given up only once the image has grown to its full height.
    EXPECT_EQ(atlas.Image().height, UiAtlas::MAX_HEIGHT);
    EXPECT_EQ(coinPixels(), drawn) << "the sprites survive the refill";
    const AtlasGlyph again = atlas.Glyph(FontStyle::Regular, 48, Regular().GlyphIndex(U'A'));
    EXPECT_GT(again.region.width, 0) << "and glyphs bake again afterwards";
}

TEST(TextDrawing, ASquashedCaptionScalesItsGlyphsInsteadOfBakingNewOnes) {
    Scene scene;
    Text* text = scene.CreateGameObject("Caption")->AddComponent<Text>();
    text->SetText("SQUASH 42");
    text->SetFontSize(37.0f);
    text->SetAlignment(TextAnchor::LowerLeft);
    const UiRect rect{100, 100, 400, 100};
    const UiRect full = DrawnBounds(*text, rect);
    // Taken after the full-size drawing, which bakes whatever is needed at this size. The squashed
    // drawing then has to get by with those glyphs.
    const size_t baked = UiAtlas::Instance().GlyphCount();
    // The rectangle is halved along with the squash, as it would be under a scaled parent, and
    // keeps its corner at (100, 100). The gap from that corner to the first glyph must therefore
    // halve as well.
    const UiRect half = DrawnBounds(*text, {100, 100, 200, 50}, nullptr, 0.5f);
    EXPECT_EQ(UiAtlas::Instance().GlyphCount(), baked) << "no glyphs at a new size";
    EXPECT_NEAR(half.w, full.w * 0.5f, 1e-3f);
    EXPECT_NEAR(half.h, full.h * 0.5f, 1e-3f);
    EXPECT_NEAR(half.x - 100.0f, (full.x - 100.0f) * 0.5f, 1e-3f);
}
