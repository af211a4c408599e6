// A sound is heard from where the camera shows its source across the screen.
#include "game/flow/stereo_pan.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

TEST(StereoPan, FollowsThePlaceOnScreenAndKeepsBothEars) {
    Scene scene;
    GameObject* eye = scene.CreateGameObject("Main Camera");
    eye->GetTransform().SetPosition(Vec3(0.0f, 11.0f, -9.0f));
    eye->GetTransform().SetEulerAngles(Vec3(40.0f, 0.0f, 0.0f));
    Camera* camera = eye->AddComponent<Camera>();
    // StereoPan::At is given no camera, so the expected values hold only if this one is the main
    // camera.
    ASSERT_EQ(Camera::Main(), camera);
    const auto worldAt = [camera](float x) { return camera->ViewportToWorldPoint(Vec3(x, 0.5f, 15.0f)); };

    struct Case { const char* what; Vec3 at; float pan; };
    // Viewport x runs from 0 to 1, so the pan is (2x - 1) x WIDTH: 0.75 gives half of WIDTH, while
    // 3.0 would give five times WIDTH and is held at the limit. The last point lies behind the
    // camera and is centred even though its x is 5.
    const Case cases[] = {
        {"mid-screen", worldAt(0.5f), 0.0f},
        {"at the left edge", worldAt(0.0f), -StereoPan::WIDTH},
        {"a quarter from the right", worldAt(0.75f), 0.5f * StereoPan::WIDTH},
        {"far off to the right", worldAt(3.0f), StereoPan::WIDTH},
        {"behind the camera", Vec3(5.0f, 11.0f, -20.0f), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(StereoPan::At(c.at), c.pan, 1e-4f);
    }
}
