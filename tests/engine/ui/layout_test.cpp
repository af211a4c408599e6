/*
 * Checks how UI rectangles are computed: placement from anchors and pivot, canvas scaling to the
 * screen, point containment and vertical stacking. The pure arithmetic is checked with tables of
 * cases passed straight to the functions. The other tests build a small tree in a scene, call
 * UiLayout::Run and read the results back, so a change to a transform, a group or an active flag
 * needs another Run before it is read. Y grows upward, so a rectangle's x and y name its
 * bottom-left corner.
 */
#include <gtest/gtest.h>

#include "engine/base/display.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/vertical_layout_group.h"

namespace {

void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

// The display size is shared by the whole process, so the destructor puts the default back for
// tests that run later. Declared ahead of a scene, it outlives that scene and the size holds for
// the scene's whole life.
struct ScreenSize {
    ScreenSize(int w, int h) { Display::SetSize(w, h); }
    ~ScreenSize() { Display::SetSize(Display::DEFAULT_WIDTH, Display::DEFAULT_HEIGHT); }
};

}  // namespace

TEST(RectTransformLayout, AnchorsPivotPositionAndSize) {
    const UiRect parent{100, 200, 400, 800};
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        UiRect expected;
    };
    // Size is the anchor span times the parent plus the size delta; the pivot then sits at the
    // same fraction of the anchor span, moved by the position. First row: x = 100 + 0.5 * 400 -
    // 0.5 * 100 = 250 and y = 200 + 0.5 * 800 - 0.5 * 50 = 575. For the top band, the height is 0
    // + 120 and y = 200 + 800 - 30 - 120 = 850.
    const Case cases[] = {
        {"centred point, centred pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 575, 100, 50}},
        {"bottom-left corner, pivot bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 220, 100, 50}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {390, 930, 100, 50}},
        {"pivot top-left at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {300, 550, 100, 50}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 800}},
        {"stretch with negative size delta", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {120, 240, 360, 720}},
        {"horizontal band at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 120}, {100, 850, 400, 120}},
        {"stretch with pivot offset shifts, size stays", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}, {105, 205, 390, 790}},
        {"anchors at a quarter and three quarters", {0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 400, 200, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRect(RectTransform::Place(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size), c.expected.x,
                   c.expected.y, c.expected.w, c.expected.h);
    }
}

TEST(RectTransformLayout, ScalerMatchesWidthHeightOrABlend) {
    struct Case { const char* what; Vec2 screen; float match; float scale; };
    // Match 0 takes the width ratio, match 1 the height ratio, and values between blend them as
    // powers. The blend row has ratios 2160/1080 = 2 and 1920/1920 = 1, so 0.5 gives the square
    // root of 2. At 720x1280 both ratios are 2/3, so match makes no difference.
    const Case cases[] = {
        {"reference screen", {1080, 1920}, 0.0f, 1.0f},
        {"half width, matched on width", {540, 960}, 0.0f, 0.5f},
        {"wide screen matched on width", {1440, 1920}, 0.0f, 4.0f / 3.0f},
        {"wide screen matched on height", {1440, 1920}, 1.0f, 1.0f},
        {"blend is the geometric mean", {2160, 1920}, 0.5f, 1.41421356f},
        {"720x1280 default window", {720, 1280}, 0.5f, 2.0f / 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(CanvasScaler::ScaleFor(c.screen, CanvasScaler::DEFAULT_REFERENCE, c.match), c.scale, 1e-5f);
    }
}

TEST(RectTransformLayout, ContainmentClaimsLowEdgesOnly) {
    const UiRect r{10, 20, 100, 50};
    struct Case { const char* what; Vec2 point; bool inside; };
    // Each axis is half open: x from 10 up to but not including 110, y from 20 up to but not
    // including 70. Two rectangles that share an edge therefore cannot both claim a point on it.
    const Case cases[] = {
        {"bottom-left corner", {10, 20}, true},
        {"left edge", {10, 40}, true},
        {"just inside the top-right", {109.99f, 69.99f}, true},
        {"right edge belongs to the neighbour", {110, 40}, false},
        {"top edge belongs to the neighbour", {50, 70}, false},
        {"just left", {9.99f, 40}, false},
        {"just below", {50, 19.99f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(r.Contains(c.point), c.inside);
    }
}

TEST(RectTransformLayout, CanvasScalesChildrenToPixelsAndSquashesAboutThePivot) {
    ScreenSize screen(540, 960);   // half the reference
    Scene scene;
    Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    RectTransform* panel = UiFactory::CreateRect(scene, "Panel", &canvas->GetTransform());
    panel->Pin({0.5f, 0.5f}, {400, 200});
    RectTransform* corner = UiFactory::CreateRect(scene, "Corner", &panel->GetTransform());
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({100, 100});

    UiLayout layout;
    layout.Run();
    // Rect is in canvas units and stays at the reference size, while ScreenRect is in pixels, here
    // at scale 0.5. The 400x200 panel becomes 200x100 around the screen centre (270, 480), which
    // puts its low corner at (170, 430). The child hangs from the panel's top-right corner (370,
    // 530), so its 50x50 pixels start at (320, 480).
    ExpectRect(canvas->GetComponent<RectTransform>()->Rect(), 0, 0, 1080, 1920);
    ExpectRect(panel->ScreenRect(), 170, 430, 200, 100);
    ExpectRect(corner->ScreenRect(), 320, 480, 50, 50);
    Vec2 corners[4];
    corner->GetWorldCorners(corners);
    // Index 1 is the top-left corner and index 3 the bottom-right one; callers that pick corners
    // by index depend on this order.
    EXPECT_EQ(corners[1], Vec2(320, 530));
    EXPECT_EQ(corners[3], Vec2(370, 480));
    // Hit testing follows the same half-open rule as Contains: the low corner is in, while x = 370
    // lies on the right edge and is out.
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(*corner, {320, 480}));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(*corner, {370, 500}));

    // A press squash halves the panel about its centre; the child shrinks with it toward that centre.
    panel->GetTransform().SetLocalScale(Vec3(0.5f, 0.5f, 1.0f));
    // The new scale reaches the rectangles in this second run. The panel keeps its centre (270,
    // 480) and shrinks to 100x50, so its top-right corner moves to (320, 505). The 25x25 child
    // hung there starts at (295, 480).
    layout.Run();
    ExpectRect(panel->ScreenRect(), 220, 455, 100, 50);
    ExpectRect(corner->ScreenRect(), 295, 480, 25, 25);
}

TEST(RectTransformLayout, ElementsOutsideTheLastLayoutAreNotVisible) {
    Scene scene;
    Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    RectTransform* child = UiFactory::CreateRect(scene, "Child", &canvas->GetTransform());
    CanvasGroup* group = canvas->GetGameObject().AddComponent<CanvasGroup>();
    UiLayout layout;
    layout.Run();
    EXPECT_TRUE(child->Visible());
    group->SetAlpha(0.0f);
    layout.Run();
    EXPECT_FALSE(child->Visible()) << "faded out by its group";
    // The group is made half visible again before the child is switched off, so the inactive
    // object is the one reason left for the child to be invisible.
    group->SetAlpha(0.5f);
    child->GetGameObject().SetActive(false);
    layout.Run();
    EXPECT_FALSE(child->Visible()) << "switched off after an earlier layout";
    child->GetGameObject().SetActive(true);
    layout.Run();
    // The child has no group of its own; the 0.5 comes down from the group on the canvas.
    EXPECT_FLOAT_EQ(child->EffectiveAlpha(), 0.5f);
}

TEST(VerticalLayoutGroup, StacksFromTheTopWithPaddingAndSpacing) {
    VerticalLayoutGroup group;
    // The order is left, right, top, bottom, as the expected positions show: the left column
    // starts at x = 10 and the top of the stack is at 400 - 30 = 370.
    group.SetPadding({10, 20, 30, 40});
    group.SetSpacing(5);
    const UiRect parent{0, 0, 200, 400};
    const std::vector<Vec2> sizes{{100, 50}, {60, 20}, {180, 10}};

    struct Case { const char* what; TextAnchor alignment; bool controlWidth; float xs[3]; float firstTop; };
    // Each child is aligned across the inner width by itself. Centred, the 100 wide child starts
    // at 10 + (170 - 100) / 2 = 45, and the 180 wide one overflows both sides evenly at 10 + (170
    // - 180) / 2 = 5. The stack as a whole is aligned vertically: centred, its top drops by (330 -
    // 90) / 2 = 120.
    const Case cases[] = {
        {"upper left", TextAnchor::UpperLeft, false, {10, 10, 10}, 370},
        // inner width 170, inner height 330, stack 80 + 2*5 = 90
        {"middle centre", TextAnchor::MiddleCenter, false, {45, 65, 5}, 370 - 120},
        {"lower right", TextAnchor::LowerRight, false, {80, 120, 0}, 40 + 90},
        {"controlled width ignores the column", TextAnchor::UpperRight, true, {10, 10, 10}, 370},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One group serves all the cases, so both settings are written each time and nothing
        // carries over from the row before.
        group.SetChildAlignment(c.alignment);
        group.SetControlChildWidth(c.controlWidth);
        const std::vector<UiRect> rects = group.Arrange(parent, sizes);
        ASSERT_EQ(rects.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(rects[size_t(i)].x, c.xs[i]) << "child " << i;
            EXPECT_FLOAT_EQ(rects[size_t(i)].h, sizes[size_t(i)].y);
            EXPECT_FLOAT_EQ(rects[size_t(i)].w, c.controlWidth ? 170.0f : sizes[size_t(i)].x);
        }
        EXPECT_FLOAT_EQ(rects[0].y + rects[0].h, c.firstTop);
        // With y pointing up, the gap is the bottom of the upper child minus the top of the one
        // below it.
        EXPECT_FLOAT_EQ(rects[0].y - rects[1].y - rects[1].h, 5.0f) << "spacing between the first two";
        EXPECT_FLOAT_EQ(rects[1].y - rects[2].y - rects[2].h, 5.0f);
    }
}

TEST(VerticalLayoutGroup, SkipsSwitchedOffChildrenAndThoseIgnoringLayout) {
    Scene scene;
    Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    RectTransform* list = UiFactory::CreateRect(scene, "List", &canvas->GetTransform());
    list->Pin({0, 1}, {300, 600});
    auto* group = list->GetGameObject().AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    RectTransform* items[4];
    for (int i = 0; i < 4; ++i) {
        items[i] = UiFactory::CreateRect(scene, "Item" + std::to_string(i), &list->GetTransform());
        items[i]->SetSizeDelta({300, 100});
    }
    items[1]->GetGameObject().SetActive(false);
    items[3]->SetIgnoreLayout(true);
    items[3]->Pin({0, 0}, {50, 50});
    UiLayout layout;
    layout.Run();
    // The list hangs from the top-left of the 1080x1920 canvas and spans y 1320 to 1920. Item 0
    // takes the top 100 units. Item 2 follows after a single spacing of 10, so its bottom is at
    // 1920 - 100 - 10 - 100 = 1710.
    EXPECT_FLOAT_EQ(items[0]->Rect().y, 1920 - 100);
    EXPECT_FLOAT_EQ(items[2]->Rect().y, 1920 - 210) << "the switched-off item leaves no gap";
    // An item that ignores the layout keeps its own pin, here to the list's bottom-left corner at
    // (0, 1320), and its own size.
    ExpectRect(items[3]->Rect(), 0, 1320, 50, 50);
}
