// Animation tracks reaching the UI through its rectangle and its graphics.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

// The animator sits on the screen object and reaches the panel by its name as the path. All the
// expected values are taken half-way, at 0.2 s of a 0.4 s clip.
TEST(AnimatorOnUi, PanelSlidesGrowsAndFadesThroughItsRectangleAndImage) {
    Scene scene;
    GameObject* screen = scene.CreateGameObject("UpgradePanel");
    GameObject* panel = scene.CreateGameObject("Panel", &screen->GetTransform());
    auto* rect = panel->AddComponent<RectTransform>();
    rect->SetSizeDelta(Vec2(300.0f, 100.0f));
    auto* image = panel->AddComponent<Image>();
    image->SetColor(Vec4(1.0f, 1.0f, 1.0f, 0.92f));

    auto clip = std::make_shared<AnimationClip>("UpgradePanel-Intro", 0.4f, false);
    clip->AddLinearTrack("Panel", AnimProperty::AnchoredPosition, {{0.0f, {0, -400, 0, 0}}, {0.4f, {0, 0, 0, 0}}});
    clip->AddLinearTrack("Panel", AnimProperty::SizeDelta, {{0.0f, {300, 100, 0, 0}}, {0.4f, {600, 200, 0, 0}}});
    // The track ends at the image's own alpha of 0.92, so half-way is 0.46.
    clip->AddLinearTrack("Panel", AnimProperty::Alpha, {{0.0f, {0, 0, 0, 0}}, {0.4f, {0.92f, 0, 0, 0}}});
    auto* animator = screen->AddComponent<Animator>();
    animator->AddState("UpgradePanel-Intro", clip);
    animator->Play("UpgradePanel-Intro");
    animator->Advance(0.2f);
    // Half-way from -400 to 0. The size goes from 300 by 100 to 600 by 200 in the same time, which
    // gives 450 by 150.
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(0.0f, -200.0f));
    EXPECT_EQ(rect->SizeDelta(), Vec2(450.0f, 150.0f));
    EXPECT_NEAR(image->Color().a, 0.46f, 1e-5f);
    EXPECT_EQ(Vec3(image->Color()), Vec3(1.0f)) << "alpha alone";
}
