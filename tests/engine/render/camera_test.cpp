/*
 * Checks how a camera converts between world, screen, viewport and ray coordinates, and which
 * camera counts as the main one. The fixture supplies a portrait display and a camera 11 units up,
 * pitched 40 degrees down towards +z. The conversion tests then set a viewport rectangle or an
 * aspect limit and compare a result with its inverse, with plain geometry or with the GPU
 * matrices. The display size is global state, so TearDown puts the defaults back for whatever test
 * runs next.
 */
#include <gtest/gtest.h>

#include "engine/base/display.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace {

struct CameraFixture : testing::Test {
    Scene scene;
    Camera* camera = nullptr;
    void SetUp() override {
        Display::SetSize(720, 1280);
        GameObject* object = scene.CreateGameObject("Main Camera");
        object->GetTransform().SetPosition({0.0f, 11.0f, -9.0f});
        object->GetTransform().SetEulerAngles({40.0f, 0.0f, 0.0f});
        camera = object->AddComponent<Camera>();
    }
    void TearDown() override { Display::SetSize(Display::DEFAULT_WIDTH, Display::DEFAULT_HEIGHT); }
};

// Compares component by component with an absolute tolerance. A failure is reported at these lines
// rather than at the caller's, which is why the loops add a SCOPED_TRACE naming the case.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

using CameraTest = CameraFixture;

TEST_F(CameraTest, ConversionsRoundTripForEveryViewportRectangle) {
    const ViewportRect rects[] = {{0, 0, 1, 1}, {0.25f, 0, 0.5f, 1}, {0, 0.1f, 1, 0.8f}, {0.6f, 0.5f, 0.4f, 0.5f}};
    // All of these lie in front of the camera, but not all are in view: the second is about 14
    // units deep, where the full screen reaches only some 3.7 units to each side, so x = -5 is
    // outside. The conversions must carry on past the viewport's edge instead of clamping.
    const Vec3 worldPoints[] = {{0, 0, 0}, {-5, 0, 0}, {5, 1.2f, 30}, {2, -3, 4}, {0, 11, 20}};
    for (const ViewportRect& rect : rects) {
        camera->SetRect(rect);
        for (const Vec3& world : worldPoints) {
            SCOPED_TRACE(testing::Message() << "rect " << rect.x << "," << rect.y << "," << rect.w << "," << rect.h
                                            << " point " << world.x << "," << world.y << "," << world.z);
            const Vec3 screen = camera->WorldToScreenPoint(world);
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
            const Vec3 viewport = camera->WorldToViewportPoint(world);
            ExpectNear(camera->ViewportToWorldPoint(viewport), world, 1e-3f);
            ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f);
            // The ray through the point's pixel passes through the point.
            const Ray ray = camera->ScreenPointToRay(Vec2(screen));
            // Projecting onto the ray works wherever along the line its origin sits, but it needs
            // a direction of unit length.
            const float along = glm::dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 1e-3f);
        }
    }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndDepthIsDistanceAlongForward) {
    camera->SetRect({0.25f, 0.0f, 0.5f, 1.0f});   // a pillar-boxed viewport, 360 pixels wide from x = 180
    const Transform& t = camera->GetTransform();
    const Vec3 ahead = t.Position() + t.Forward() * 5.0f;
    struct Case { const char* what; Vec3 world; int dx; int dy; };   // which way from the centre
    const Case cases[] = {
        {"straight ahead is the viewport's centre", ahead, 0, 0},
        {"the camera's right is to the right", ahead + t.Right() * 0.5f, 1, 0},
        {"the camera's left is to the left", ahead - t.Right() * 0.5f, -1, 0},
        {"the camera's up is up the screen", ahead + t.Up() * 0.5f, 0, 1},
        {"the ground below is down the screen", ahead - t.Up() * 0.5f, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.z, 5.0f, 1e-3f) << "z is the distance along the camera's forward";
        // The viewport's centre is 180 + 360 / 2 = 360 across and 1280 / 2 = 640 up.
        const Vec2 fromCentre = Vec2(screen) - Vec2(360.0f, 640.0f);
        // Yields 1, 0 or -1, with a dead band of one pixel for rounding. Half a unit at depth 5 is
        // about 137 pixels, far outside the band.
        EXPECT_EQ((fromCentre.x > 1.0f) - (fromCentre.x < -1.0f), c.dx);
        EXPECT_EQ((fromCentre.y > 1.0f) - (fromCentre.y < -1.0f), c.dy);
    }
    // A pixel at the top of the viewport at 5 units in front sits tan(25 degrees) * 5 above the axis.
    const Vec3 top = camera->ScreenToWorldPoint({360.0f, 1280.0f, 5.0f});
    // The fixture sets no field of view, so 25 degrees is half of the camera's default vertical
    // angle; changing that default breaks this line.
    ExpectNear(top, t.Position() + t.Forward() * 5.0f + t.Up() * (5.0f * std::tan(25.0f * Mathf::DEG2RAD)), 1e-3f);
}

TEST_F(CameraTest, PortraitFittingNarrowsAWideScreenToBarsAtTheSides) {
    // The limit is set once and the display resized afterwards, so PixelRect has to follow the
    // current size. At 1600x900 the width becomes 900 * 9 / 16 = 506.25, leaving 546.875 on each
    // side; 720x1560 is already narrower than 9:16 and stays whole.
    camera->SetMaxAspect(9.0f / 16.0f);
    struct Case { const char* what; int w, h; Vec4 rect; };
    const Case cases[] = {
        {"a phone-shaped screen keeps its viewport", 720, 1280, {0, 0, 720, 1280}},
        {"a taller phone is not fitted", 720, 1560, {0, 0, 720, 1560}},
        {"a landscape window gets side bars", 1600, 900, {(1600 - 506.25f) / 2, 0, 506.25f, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Display::SetSize(c.w, c.h);
        const Vec4 rect = camera->PixelRect();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(rect[i], c.rect[i], 1e-3f);
        const Vec3 world(1, 0, 5);   // conversions go through the fitted viewport
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world, 1e-3f);
        // A point on the camera's axis lands in the middle of the fitted viewport: 546.875 +
        // 253.125 = 800 for the landscape window.
        EXPECT_NEAR(camera->WorldToScreenPoint(camera->GetTransform().Position() + camera->GetTransform().Forward()).x,
                    rect.x + rect.z * 0.5f, 1e-2f);
    }
}

TEST_F(CameraTest, GpuMatricesAgreeWithTheViewportConversion) {
    // What the renderer draws must land where gameplay thinks it is (x right, y up, +z forward).
    camera->SetRect({0.1f, 0.2f, 0.7f, 0.6f});
    const Mat4 clipFromWorld = camera->ProjectionMatrix() * camera->ViewMatrix();
    for (const Vec3 world : {Vec3(0, 0, 0), Vec3(-3, 2, 12), Vec3(4, 0, 25)}) {
        const Vec4 clip = clipFromWorld * Vec4(world, 1.0f);
        ASSERT_GT(clip.w, 0.0f) << "a point in front of the camera must not be behind it on the GPU";
        // The divide by w gives -1..1 across the viewport, moved here to 0..1, so clip x = 0
        // becomes 0.5. Depth is not compared.
        const Vec2 viewport = (Vec2(clip) / clip.w + 1.0f) * 0.5f;
        const Vec3 expected = camera->WorldToViewportPoint(world);
        EXPECT_NEAR(viewport.x, expected.x, 1e-4f);
        EXPECT_NEAR(viewport.y, expected.y, 1e-4f);
    }
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOne) {
    EXPECT_EQ(Camera::Main(), camera);
    GameObject* second = scene.CreateGameObject("Second");
    Camera* other = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    // Deactivating the object is enough to pass the role on; the component itself is not touched.
    camera->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), other);
}
