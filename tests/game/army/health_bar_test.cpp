// The floating health bar: the fill follows each blow at once, the red pulse fades back to the
// bar's own colour within its time, and the bar keeps facing the camera as its soldier turns.
#include <gtest/gtest.h>

#include "content/army/palette.h"
#include "content/army/soldier_parts.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/application.h"
#include "game/army/health_bar.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Sets a soldier with its bar before a fixed camera. The soldier stands at x = 2 while the camera
// is at x = 0, so a bar that turned sideways towards the camera would show up in the facing test.
class HealthBarTest : public ::testing::Test {
protected:
    HealthBarTest() {
        GameObject* camera = scene.CreateGameObject("Main Camera");
        // The facing test repeats this height and depth as plain numbers, so the two must change
        // together.
        camera->GetTransform().SetPosition({0.0f, 11.0f, -9.0f});
        camera->AddComponent<Camera>();
        soldier = scene.CreateGameObject("Soldier");
        soldier->GetTransform().SetPosition({2.0f, 0.0f, 6.0f});
        GameObject* object = BuildHealthBar(scene, soldier->GetTransform(), Palette::HEALTH_GREEN);
        object->SetActive(true);
        bar = object->GetComponent<HealthBar>();
        fill = object->GetTransform().Find("Fill")->GetGameObject().GetComponent<SpriteRenderer>();
        app.Tick(FRAME);
    }

    Scene scene;
    Application app{scene};
    GameObject* soldier;
    HealthBar* bar;
    SpriteRenderer* fill;
};

TEST_F(HealthBarTest, BlowSetsTheFillAtOnceAndPulsesRedBack) {
    bar->UpdateVisuals(0.25f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    EXPECT_NEAR(fill->Size().x, 0.25f * SoldierParts::HEALTH_BAR_WIDTH, 1e-5f);
    // The fill is placed by its centre, so half its width leads to its left end. At a quarter full
    // the centre must sit at -0.375 of the bar's width, and -0.375 - 0.125 gives the -0.5 expected
    // below.
    const float leftEnd = fill->GetTransform().LocalPosition().x - 0.5f * fill->Size().x;
    EXPECT_NEAR(leftEnd, -0.5f * SoldierParts::HEALTH_BAR_WIDTH, 1e-5f) << "its left end stays put; it empties from the right";

    app.Tick(FRAME);
    EXPECT_GT(fill->GetColor().r, 0.9f) << "red just after the blow";
    EXPECT_LT(fill->GetColor().g, 0.3f);
    // 18 frames of 1/60 s are the 0.3 s; the tick before the red check makes it 19 in all.
    for (int i = 0; i < 18; ++i) app.Tick(FRAME);   // 0.3 s, plus the frame that ends the pulse
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(fill->GetColor()[c], Palette::HEALTH_GREEN[c], 1e-5f);

    // Amounts below zero are clamped, so the fill's width cannot go negative.
    bar->UpdateVisuals(-0.5f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f) << "an overkill shows an empty bar, not a reversed one";
}

TEST_F(HealthBarTest, FacesAwayFromTheCameraInItsYZPlaneWhateverTheSoldierFaces) {
    soldier->GetTransform().SetEulerAngles({0.0f, 130.0f, 0.0f});
    app.Tick(FRAME);
    const Vec3 forward = bar->GetTransform().Forward();
    const Vec3 barPos = bar->GetTransform().Position();
    // The direction from the camera at (0, 11, -9) to the bar with its x part dropped: y - 11 and
    // z + 9. Leaving x out keeps the bar in the YZ plane, which is also why its right axis must
    // stay on world x.
    const Vec3 expected = glm::normalize(Vec3(0.0f, barPos.y - 11.0f, barPos.z + 9.0f));
    EXPECT_NEAR(glm::length(forward - expected), 0.0f, 1e-4f);
    EXPECT_NEAR(bar->GetTransform().Right().x, 1.0f, 1e-4f) << "never turned sideways";
}

}  // namespace
