/*
 * Draws a single UI image into fresh draw data and checks the resulting geometry, texture
 * coordinates and colours. The fixture holds the image and its placement; a test sets the fill or
 * slice options, calls Draw, and measures the returned vertices through Area, Min and Max. The
 * image keeps its settings between calls to Draw, so the table loops set every option that varies
 * on each pass. The y axis points up: the bottom of a rect is its smaller y.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/overlay.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_atlas.h"

namespace {

// Draws one image into a fresh draw data and returns it.
struct Drawn {
    OverlayDrawData data;
    // Sums half the absolute cross product of two edges for each triangle, so winding doesn't
    // matter. Triangles that overlap would be counted twice.
    float Area() const {
        float area = 0.0f;
        // Written as i + 2 < size because subtracting from an unsigned size of zero would wrap
        // around.
        for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
            const Vec2 a = data.vertices[data.indices[i]].position, b = data.vertices[data.indices[i + 1]].position,
                       c = data.vertices[data.indices[i + 2]].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    Vec2 Min() const {
        // Starts far outside the screen so that the first vertex replaces it. With no vertices the
        // start value itself comes back.
        Vec2 m(1e9f);
        for (const auto& v : data.vertices) m = glm::min(m, v.position);
        return m;
    }
    Vec2 Max() const {
        Vec2 m(-1e9f);
        for (const auto& v : data.vertices) m = glm::max(m, v.position);
        return m;
    }
};

struct ImageFixture : testing::Test {
    Scene scene;
    Image* image = scene.CreateGameObject("Image")->AddComponent<Image>();
    // Position and size: the rect runs from x 100 to 300 and from y 200 to 300, twice as wide as
    // it is high.
    UiPlacement placement{{100, 200, 200, 100}, Vec2(1.0f), 1.0f};

    Drawn Draw() {
        Drawn drawn;
        {
            // The mesh writes into drawn.data, so the inner scope ends it before drawn is
            // returned.
            UiMesh mesh(drawn.data, UiAtlas::Instance());
            image->Populate(mesh, placement);
        }
        return drawn;
    }
};

}  // namespace

TEST_F(ImageFixture, BarFillsCoverTheFilledPartFromTheirOrigin) {
    image->SetType(Image::Type::Filled);
    struct Case { const char* what; Image::FillMethod method; int origin; float amount; UiRect expected; };
    // A quarter of the width is 50, so a fill from the right starts at 300 - 50 = 250. 60 % of the
    // height is 60, so a fill from the top starts at 300 - 60 = 240. An amount of 3 counts as 1.
    const Case cases[] = {
        {"quarter from the left", Image::FillMethod::Horizontal, 0, 0.25f, {100, 200, 50, 100}},
        {"quarter from the right", Image::FillMethod::Horizontal, 1, 0.25f, {250, 200, 50, 100}},
        {"full", Image::FillMethod::Horizontal, 0, 1.0f, {100, 200, 200, 100}},
        {"over full is clamped", Image::FillMethod::Horizontal, 0, 3.0f, {100, 200, 200, 100}},
        {"60 % from the bottom", Image::FillMethod::Vertical, 0, 0.6f, {100, 200, 200, 60}},
        {"60 % from the top", Image::FillMethod::Vertical, 1, 0.6f, {100, 240, 200, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        const Drawn drawn = Draw();
        // A bar is a single quad, so its smallest and largest corners describe it completely.
        ASSERT_EQ(drawn.data.vertices.size(), 4u);
        EXPECT_EQ(drawn.Min(), c.expected.Min());
        EXPECT_EQ(drawn.Max(), c.expected.Max());
    }
}

TEST_F(ImageFixture, BarFillShowsTheMatchingPartOfTheSprite) {
    image->SetSprite(SpriteId::Circle);
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.5f);
    const Drawn drawn = Draw();
    const AtlasRegion region = Sprites::Get(SpriteId::Circle).region;
    const UiAtlas& atlas = UiAtlas::Instance();
    // Each starts at the opposite end of the 0 to 1 range, so any vertex can move it.
    float maxU = 0.0f, minU = 1.0f;
    for (const auto& v : drawn.data.vertices) {
        maxU = std::max(maxU, v.uv.x);
        minU = std::min(minU, v.uv.x);
    }
    EXPECT_NEAR(minU * float(atlas.Image().width), float(region.x), 1e-3f);
    // Texture coordinates are fractions of the atlas, so multiplying by its width gives pixels.
    // Half a fill must end at the middle of the sprite's region instead of squeezing the whole
    // sprite into the bar.
    EXPECT_NEAR(maxU * float(atlas.Image().width), float(region.x) + float(region.width) * 0.5f, 1e-3f);
}

TEST_F(ImageFixture, RadialFillCoversItsShareOfTheRect) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    struct Case { const char* what; int origin; bool clockwise; float amount; };
    const Case cases[] = {
        {"nothing", 0, true, 0.0f},
        {"an eighth from the bottom", 0, true, 0.125f},
        {"30 % from the top, anticlockwise", 2, false, 0.3f},
        {"half from the right", 1, true, 0.5f},
        {"almost all from the left", 3, true, 0.99f},
        {"all", 0, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        const Drawn drawn = Draw();
        // On a 2:1 rect an angle share is not an area share, except at multiples of a quarter turn
        // and at the corner-symmetric eighths; check those exactly and the rest loosely.
        const float area = drawn.Area();
        const float full = 200.0f * 100.0f;
        // Half is exact because any line through the centre cuts a rect into equal parts.
        if (c.amount == 0.0f || c.amount == 0.5f || c.amount == 1.0f) {
            EXPECT_NEAR(area, full * c.amount, 0.5f);
        } else {
            // An eighth from the bottom shows why the check is loose: 45 degrees from the centre
            // cuts off a triangle of 50 * 50 / 2 = 1250, while an eighth of the area is 2500.
            EXPECT_GT(area, 0.0f);
            EXPECT_LT(area, full);
        }
        // Catches a wedge that runs past the edge of the rect; the small slack is for float
        // rounding.
        for (const auto& v : drawn.data.vertices) {
            EXPECT_GE(v.position.x, 100.0f - 1e-3f);
            EXPECT_LE(v.position.x, 300.0f + 1e-3f);
            EXPECT_GE(v.position.y, 200.0f - 1e-3f);
            EXPECT_LE(v.position.y, 300.0f + 1e-3f);
        }
    }
}

TEST_F(ImageFixture, RadialEighthFromTheBottomEndsAtTheCornerDirection) {
    // On a square, an eighth of a turn clockwise from straight down ends exactly at the bottom-left
    // corner: the filled part is the triangle centre, bottom middle, bottom-left corner.
    placement.screen = {0, 0, 100, 100};
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(0);
    image->SetFillClockwise(true);
    image->SetFillAmount(0.125f);
    const Drawn drawn = Draw();
    // 1250 of 10000: on a square this eighth of a turn is also an eighth of the area.
    EXPECT_NEAR(drawn.Area(), 50.0f * 50.0f * 0.5f, 0.01f);
    EXPECT_NEAR(drawn.Min().x, 0.0f, 1e-3f);
    EXPECT_NEAR(drawn.Max().x, 50.0f, 1e-3f) << "clockwise from the bottom goes left";
}

TEST_F(ImageFixture, SlicedPanelsKeepTheirCornersAtAnySize) {
    image->SetSprite(SpriteId::RoundedRect);
    image->SetType(Image::Type::Sliced);
    placement.pixelsPerUnit = Vec2(0.5f);   // a 540-wide screen: 24-unit corners become 12 px
    const Drawn drawn = Draw();
    // Nine cells with four vertices each; neighbouring cells share none, so a cell's corners can
    // be found by index.
    ASSERT_EQ(drawn.data.vertices.size(), 9u * 4u);
    EXPECT_EQ(drawn.data.vertices[0].position, Vec2(100, 200));
    // Vertices 0 and 2 are opposite corners of the first cell, so their difference of 12 is the
    // size of the corner on screen.
    EXPECT_EQ(drawn.data.vertices[2].position, Vec2(112, 212)) << "bottom-left corner cell";
    // A rect thinner than both corners shares the height between them.
    placement.screen = {0, 0, 200, 10};
    const Drawn thin = Draw();
    // Two corners of 12 px need 24 but the rect is 10 high, so each gets 5.
    EXPECT_FLOAT_EQ(thin.data.vertices[2].position.y, 5.0f);
}

TEST_F(ImageFixture, ColourTintAndGroupAlphaMultiply) {
    image->SetColor({1.0f, 0.5f, 0.25f, 0.8f});
    image->SetTint({0.5f, 0.5f, 1.0f, 1.0f});
    placement.alpha = 0.5f;
    const Drawn drawn = Draw();
    ASSERT_FALSE(drawn.data.vertices.empty());
    const Vec4 c = drawn.data.vertices[0].color;
    // Each channel is colour times tint: 1 * 0.5, 0.5 * 0.5 and 0.25 * 1. The group alpha affects
    // only the last one, 0.8 * 1 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    EXPECT_FLOAT_EQ(c.b, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.4f);
    ASSERT_EQ(drawn.data.batches.size(), 1u);
    EXPECT_EQ(drawn.data.batches[0].image, &UiAtlas::Instance().Image());
    placement.alpha = 0.0f;
    EXPECT_TRUE(Draw().data.vertices.empty()) << "a faded-out image draws nothing";
}
