// The battle's framing of the drawn view: off (a headless run) it takes no frame; on, it eases to
// the stage's frame in its time and back, moves only the drawn view, never the camera, shows a
// world point where its own matrices put it, and draws what hangs under the camera (a coin in
// flight) where the plain camera would.
#include "engine/render/view_framing.h"

#include <gtest/gtest.h>

#include "engine/base/display.h"
#include "engine/render/camera.h"
#include "engine/render/render_frame.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

const ViewFrame STAGE_FRAME{{0.5f, 3.0f, -2.0f}, 8.0f, 6.0f};

// A phone-shaped screen and the game's camera: high behind the line, looking down on it.
struct FramedScene : ::testing::Test {
    FramedScene() {
        Display::SetSize(720, 1280);
        ViewFraming::Instance().SetEnabled(true);
        eye = scene.CreateGameObject("Main Camera");
        eye->GetTransform().SetPosition(Vec3(0.0f, 11.0f, -9.0f));
        eye->GetTransform().SetEulerAngles(Vec3(40.0f, 0.0f, 0.0f));
        camera = eye->AddComponent<Camera>();
    }
    ~FramedScene() override {
        ViewFraming::Instance().SetEnabled(false);
        Display::SetSize(Display::DEFAULT_WIDTH, Display::DEFAULT_HEIGHT);
    }

    // Where the frame's own view and projection put a world point.
    static Vec2 Drawn(const RenderView& view, const Vec3& world) {
        const Vec4 clip = view.projection * view.view * Vec4(world, 1.0f);
        return {0.5f + 0.5f * clip.x / clip.w, 0.5f + 0.5f * clip.y / clip.w};
    }

    Scene scene;
    GameObject* eye = nullptr;
    Camera* camera = nullptr;
};

void ExpectNear(const Vec2& a, const Vec2& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

}  // namespace

TEST(ViewFraming, AnUndrawnRunTakesNoFrame) {
    ViewFraming& framing = ViewFraming::Instance();
    ASSERT_FALSE(framing.Enabled());
    framing.FrameTo(STAGE_FRAME);
    framing.Advance(5.0f);
    EXPECT_FALSE(framing.Active());
}

TEST_F(FramedScene, EasesInAndOutMovingOnlyTheDrawnView) {
    ViewFraming& framing = ViewFraming::Instance();
    FrameBuilder builder;
    const Mat4 plain = builder.Build(scene).view.view;
    const Mat4 cameraView = camera->ViewMatrix();

    framing.FrameTo(STAGE_FRAME);
    framing.Advance(ViewFraming::EASE_SECONDS * 0.5f);
    EXPECT_GT(framing.Current().pitchDegrees, 0.0f);
    EXPECT_LT(framing.Current().pitchDegrees, STAGE_FRAME.pitchDegrees) << "on its way";
    framing.Advance(ViewFraming::EASE_SECONDS);
    EXPECT_EQ(framing.Current().offset, STAGE_FRAME.offset);
    EXPECT_EQ(framing.Current().fieldOfViewDelta, STAGE_FRAME.fieldOfViewDelta);

    const RenderFrame& framed = builder.Build(scene);
    EXPECT_NE(framed.view.view, plain);
    EXPECT_EQ(camera->ViewMatrix(), cameraView) << "the camera stays where the game put it";
    EXPECT_EQ(camera->FieldOfView(), 50.0f);
    const Transform& t = eye->GetTransform();
    const Vec3 expectedEye = t.Position() + t.Rotation() * STAGE_FRAME.offset;
    EXPECT_NEAR(glm::distance(framed.view.position, expectedEye), 0.0f, 1e-4f);
    for (const Vec3& world : {Vec3(0.0f, 0.0f, 4.0f), Vec3(-4.0f, 1.0f, 13.0f), Vec3(3.0f, 0.0f, 20.0f)}) {
        ExpectNear(Vec2(framing.WorldToViewportPoint(*camera, world)), Drawn(framed.view, world), "a health bar sits over its body");
    }

    framing.FrameTo(ViewFrame());
    framing.Advance(ViewFraming::EASE_SECONDS);
    EXPECT_FALSE(framing.Active());
    EXPECT_EQ(builder.Build(scene).view.view, plain) << "back to the camera's own view";
}

TEST_F(FramedScene, WhatHangsUnderTheCameraIsDrawnWhereThePlainCameraShowsIt) {
    GameObject* coin = scene.CreateGameObject("Coin", &eye->GetTransform());
    coin->GetTransform().SetLocalPosition(Vec3(0.2f, 0.3f, 1.0f));
    const Vec2 plain(camera->WorldToViewportPoint(coin->GetTransform().Position()));

    ViewFraming& framing = ViewFraming::Instance();
    framing.FrameTo(STAGE_FRAME);
    framing.Advance(ViewFraming::EASE_SECONDS);
    const Mat4 model = framing.UnderCamera(*camera, coin->GetTransform().LocalToWorldMatrix());
    FrameBuilder builder;   // the frame it builds is its own: it must outlive the reading
    const RenderFrame& framed = builder.Build(scene);
    ExpectNear(Drawn(framed.view, Vec3(model * Vec4(0.0f, 0.0f, 0.0f, 1.0f))), plain, "the coin stays on its path to the counter");
    ExpectNear(Drawn(framed.view, Vec3(model * Vec4(0.1f, 0.1f, 0.0f, 1.0f))),
               Vec2(camera->WorldToViewportPoint(Vec3(coin->GetTransform().LocalToWorldMatrix() * Vec4(0.1f, 0.1f, 0.0f, 1.0f)))),
               "and keeps its size");
}
