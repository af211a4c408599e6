// Renders known scenes through the real window backend (SDL_VIDEODRIVER=offscreen under ctest)
// and reads the pixels back from the PNG the renderer writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <stb_image.h>

#include "engine/base/display.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/overlay.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/application.h"

namespace {

// A frame read back as tightly packed RGBA bytes, with the PNG's top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // x, y in pixels with the origin at the bottom-left, as the game counts them.
    Vec3 At(int x, int y) const {
        // Flips y because row 0 of the file is the top of the picture: in a 90x160 frame, At(3, 3)
        // reads row 156, byte (156 * 90 + 3) * 4 = 56172. There is no range check, so x and y must
        // lie inside the picture. Alpha is dropped.
        const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return Vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
};

// Opens a small window on a fresh scene for each test. The order of the members matters: app
// refers to scene, and the renderer is opened on app, so reverse destruction takes the renderer
// down before either of them.
struct GlFixture : testing::Test {
    Scene scene;
    Application app{scene};
    std::unique_ptr<GlRenderer> renderer;
    // The process id keeps test processes that run side by side from overwriting each other's
    // frame.png.
    std::string dir = (std::filesystem::temp_directory_path() / ("sf-render-" + std::to_string(::getpid()))).string();

    void SetUp() override {
        std::filesystem::create_directories(dir);
        WindowSettings settings;
        settings.width = 90;
        settings.height = 160;
        // Without vsync a tick need not wait for the display, and without multisampling the edge
        // pixels are not averaged with their neighbours.
        settings.vsync = false;
        settings.multisamples = 0;
        std::string error;
        renderer = GlRenderer::Open(app, settings, error);
        // A fatal failure in SetUp skips the test body, so no test runs with a null renderer,
        // while TearDown still runs.
        ASSERT_TRUE(renderer) << error << " (run under SDL_VIDEODRIVER=offscreen)";
        app.AddSystem(*renderer);
    }
    void TearDown() override {
        // The submitted overlay is held outside the fixture, and a batch can point at an image
        // local to the test, so an empty one replaces it before the next test draws.
        Overlay::Submit({});
        std::filesystem::remove_all(dir);
    }

    // The object keeps its default transform, so the tests put what should be seen at positive z.
    Camera* MakeCamera(CameraClear clear, const Color& background = Colors::BLACK) {
        GameObject* object = scene.CreateGameObject("Main Camera");
        Camera* camera = object->AddComponent<Camera>();
        camera->SetBackground(clear, background);
        return camera;
    }

    GameObject* Quad(const Vec3& position, const Vec2& size, const MaterialPtr& material) {
        GameObject* object = scene.CreateGameObject("Quad");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});   // the plane's +y turned to face the camera
        object->AddComponent<MeshFilter>(MeshShapes::Plane(size));
        object->AddComponent<MeshRenderer>(material);
        return object;
    }

    Picture Render() {
        // The renderer is registered as a system of app, so one tick draws the frame that the
        // screenshot then saves.
        app.Tick(1.0f / 60.0f);
        const std::string path = dir + "/frame.png";
        const std::string problem = renderer->SaveScreenshot(path);
        EXPECT_EQ(problem, "");
        Picture picture;
        int channels = 0;
        // Asking for 4 channels makes stb expand whatever the PNG holds to RGBA, which the stride
        // of 4 in At() depends on.
        uint8_t* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
        if (!data) return picture;
        picture.rgba.assign(data, data + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
        stbi_image_free(data);
        return picture;
    }
};

void ExpectColor(const Vec3& got, const Color& expected, const char* where) {
    // 0.02 allows about 5 of 255 levels, enough for rounding to bytes but not for a wrong colour.
    EXPECT_NEAR(got.r, expected.r, 0.02f) << where;
    EXPECT_NEAR(got.g, expected.g, 0.02f) << where;
    EXPECT_NEAR(got.b, expected.b, 0.02f) << where;
}

}  // namespace

using GlRender = GlFixture;

TEST_F(GlRender, KnownSceneHasItsColoursAtKnownPixels) {
    MakeCamera(CameraClear::SolidColor, Colors::Hex("#1B2A4A"));
    Quad({0.0f, 0.0f, 5.0f}, {1.0f, 1.0f}, Material::Make(Colors::RED, false));
    GameObject* disc = scene.CreateGameObject("Disc");
    disc->GetTransform().SetPosition({0.0f, 3.0f, 8.0f});
    disc->AddComponent<SpriteRenderer>(SpriteShape::Disc, Vec2(1.5f), Colors::Hex("#2ECC71"));

    OverlayDrawData overlay;   // a 10x10 yellow square at the bottom-left corner of the screen
    overlay.vertices = {{{0, 0}, {0, 0}, Colors::Hex("#FFC83D")}, {{10, 0}, {1, 0}, Colors::Hex("#FFC83D")},
                        {{10, 10}, {1, 1}, Colors::Hex("#FFC83D")}, {{0, 10}, {0, 1}, Colors::Hex("#FFC83D")}};
    overlay.indices = {0, 1, 2, 0, 2, 3};
    // No image, so the vertex colours show as they are; the batch takes 6 indices starting at
    // index 0, and its clip stays at the default.
    overlay.batches = {{nullptr, 0, 6}};
    Overlay::Submit(overlay);

    const Picture picture = Render();
    // The sizes must match before any pixel is read, since the positions below are worked out from
    // them.
    ASSERT_EQ(picture.width, Display::Width());
    ASSERT_EQ(picture.height, Display::Height());
    const int cx = picture.width / 2, cy = picture.height / 2;
    ExpectColor(picture.At(cx, cy), Colors::RED, "the unlit quad straight ahead");
    // With a 50 degree field of view, y = 3 at depth 8 falls near row 144 of 160, so row 130 is in
    // the lower part of the disc.
    ExpectColor(picture.At(cx, picture.height - 30), Colors::Hex("#2ECC71"), "the disc above it");
    // The quad reaches about 17 pixels to each side of the centre, x 28 to 62, so x = 87 is well
    // clear of it.
    ExpectColor(picture.At(picture.width - 3, cy), Colors::Hex("#1B2A4A"), "the clear colour at the side");
    ExpectColor(picture.At(3, 3), Colors::Hex("#FFC83D"), "the overlay at the bottom-left");
    // Together with the check above, this catches an overlay drawn upside down.
    ExpectColor(picture.At(3, picture.height - 3), Colors::Hex("#1B2A4A"), "no overlay at the top-left");
}

TEST_F(GlRender, OverlayImagesReadTheirFirstRowAtUvZeroAndBatchesClip) {
    MakeCamera(CameraClear::SolidColor, Colors::BLACK);
    OverlayImage image;   // one column, two rows: blue first, then white
    image.id = 7;
    image.width = 1;
    image.height = 2;
    image.rgba = {0, 0, 255, 255, 255, 255, 255, 255};
    image.version = 1;
    OverlayDrawData overlay;   // a 20x40 quad at x 20..40, uv (0,0) at its bottom-left, clipped to x < 30
    overlay.vertices = {{{20, 0}, {0, 0}, Colors::WHITE}, {{40, 0}, {1, 0}, Colors::WHITE},
                        {{40, 40}, {1, 1}, Colors::WHITE}, {{20, 40}, {0, 1}, Colors::WHITE}};
    overlay.indices = {0, 1, 2, 0, 2, 3};
    // The last four numbers are the clip area. It cuts the quad at x = 30, so of the samples below
    // x = 25 is kept and x = 35 is lost.
    overlay.batches = {{&image, 0, 6, 0, 0, 30, 160}};
    Overlay::Submit(overlay);
    Picture picture = Render();
    // The two rows have their centres at v = 0.25 and 0.75. Samples at y = 5 and y = 35 sit near v
    // = 0.14 and 0.89, outside that span, so even a smoothing filter that clamps at the edges
    // gives a pure colour.
    ExpectColor(picture.At(25, 5), Colors::Hex("#0000FF"), "the first row at the bottom");
    ExpectColor(picture.At(25, 35), Colors::WHITE, "the second row at the top");
    ExpectColor(picture.At(35, 5), Colors::BLACK, "clipped away");

    image.rgba = {255, 0, 0, 255, 255, 0, 0, 255};   // changed pixels reach the screen with a new version
    // The id stays 7, so only the version tells the renderer that the pixels differ.
    image.version = 2;
    Overlay::Submit(overlay);
    picture = Render();
    ExpectColor(picture.At(25, 5), Colors::RED, "re-uploaded");
}

TEST_F(GlRender, OverUiMeshesComeAfterTheOverlayAndHideOnlyEachOther) {
    MakeCamera(CameraClear::SolidColor, Colors::BLACK);
    const Color blue = Colors::Hex("#3D7BFF"), ink = Colors::Hex("#1E1E2A"), gold = Colors::Hex("#FFC83D");
    // 3 units at depth 5 is wider than the whole 90 pixel window, so blue lies behind every sample
    // taken on the middle row.
    Quad({0.0f, 0.0f, 5.0f}, {3.0f, 3.0f}, Material::Make(blue, false));
    // Farther than the scene's quad, yet drawn over it and over the veil: ink on the left half,
    // and a gold square nearer than the ink, which it covers whatever the order of drawing.
    Quad({-0.5f, 0.0f, 8.0f}, {1.0f, 1.0f}, Material::MakeOverUi(ink, false));
    Quad({-0.5f, 0.0f, 7.0f}, {0.4f, 0.4f}, Material::MakeOverUi(gold, false));
    const Color veil = Colors::WithAlpha(Colors::WHITE, 0.35f);   // a translucent card over the whole screen
    OverlayDrawData overlay;
    overlay.vertices = {{{0, 0}, {0, 0}, veil}, {{90, 0}, {1, 0}, veil}, {{90, 160}, {1, 1}, veil}, {{0, 160}, {0, 1}, veil}};
    overlay.indices = {0, 1, 2, 0, 2, 3};
    overlay.batches = {{nullptr, 0, 6}};
    Overlay::Submit(overlay);

    const Picture picture = Render();
    const int cy = picture.height / 2;
    // The ink covers about x 24 to 45 and 11 rows either side of the middle, the gold x 28 to 38
    // and 5 rows either side. So (26, cy + 8) meets ink alone and (32, cy) meets gold.
    ExpectColor(picture.At(26, cy + 8), ink, "the ink, not veiled and not hidden by the nearer scene quad");
    ExpectColor(picture.At(32, cy), gold, "the nearer over-UI square");
    // The blend works directly on the stored colour values: for red, 0.239 * 0.65 + 0.35 is about
    // 0.51.
    ExpectColor(picture.At(70, cy), glm::mix(blue, Colors::WHITE, 0.35f), "the scene under the veil");
}

TEST_F(GlRender, LightingAndSkyFollowTheSettings) {
    MakeCamera(CameraClear::Sky);
    // This is a reference to the shared settings, so each change below takes effect in the next
    // Render().
    Lighting& light = RenderSettings::Current();
    // The vector is the way the light travels, not the way to the sun.
    light.sunDirection = Vec3(0, 0, -1);  // shining from behind the quad: its face to the camera is in shade
    const MaterialPtr white = Material::Make(Colors::WHITE, true);
    Quad({0.0f, 0.0f, 5.0f}, {1.0f, 1.0f}, white);
    const Picture away = Render();
    light.sunDirection = Vec3(0, 0, 1);   // shining from the camera's side: the face is in full sun
    const Picture toward = Render();
    // Resets before the checks, as soon as the last picture is taken, so the altered sun cannot
    // reach another test.
    RenderSettings::Reset();

    const int cx = away.width / 2, cy = away.height / 2;
    EXPECT_LT(away.At(cx, cy).r + 0.2f, toward.At(cx, cy).r) << "a face turned to the sun is brighter";
    const Lighting defaults;
    ExpectColor(away.At(cx, away.height - 1), defaults.skyTop, "sky at the top");
    EXPECT_GT(away.At(cx, 1).g, away.At(cx, away.height - 1).g) << "the sky pales towards the horizon";
}

TEST_F(GlRender, OpenGlEsDrawsTheSamePictureFromTheSameShaders) {
    MakeCamera(CameraClear::Sky);
    Quad({0.0f, -0.5f, 5.0f}, {2.0f, 1.0f}, Material::Make(Colors::Hex("#8CCB5E")));
    GameObject* ring = scene.CreateGameObject("Ring");
    ring->GetTransform().SetPosition({0.0f, 1.0f, 6.0f});
    ring->AddComponent<SpriteRenderer>(SpriteShape::Ring, Vec2(2.0f), Colors::Hex("#FFC83D"));
    const Picture desktop = Render();
    ASSERT_FALSE(renderer->IsEs());

    // The system is removed first so that app does not keep a destroyed renderer, and the old
    // window is closed before the second one opens.
    app.RemoveSystem(*renderer);
    renderer.reset();
    WindowSettings settings;
    settings.width = 90;
    settings.height = 160;
    settings.vsync = false;
    settings.multisamples = 0;
    settings.esOnly = true;
    std::string error;
    renderer = GlRenderer::Open(app, settings, error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_TRUE(renderer->IsEs());
    app.AddSystem(*renderer);
    const Picture es = Render();
    // The loop below indexes both buffers by one size, so a mismatch has to stop the test here.
    ASSERT_EQ(es.rgba.size(), desktop.rgba.size());
    size_t different = 0;
    // The bytes are promoted to int before subtracting, so the difference can go negative without
    // wrapping. A byte counts as different when it is more than 2 levels off.
    for (size_t i = 0; i < es.rgba.size(); ++i) different += std::abs(es.rgba[i] - desktop.rgba[i]) > 2 ? 1 : 0;
    // A 90x160 frame has 57600 bytes, so fewer than 288 may differ.
    EXPECT_LT(different, es.rgba.size() / 200) << "the two profiles should agree but for edge pixels";
}

TEST_F(GlRender, ScreenshotToAnUnwritablePathSaysWhyWithTheSystemsReason) {
    MakeCamera(CameraClear::Sky);
    app.Tick(1.0f / 60.0f);
    struct Case { std::string path; std::string reason; };
    // The reasons are the texts Linux gives for these errors, and /dev/full is a Linux device, so
    // this table is tied to that platform.
    const Case cases[] = {
        {dir + "/no/such/folder/x.png", "No such file or directory"},
        {dir, "Is a directory"},
        {"/dev/full", "No space left on device"},   // opens, and every write fails
    };
    for (const Case& c : cases) {
        EXPECT_EQ(renderer->SaveScreenshot(c.path), "cannot write \"" + c.path + "\": " + c.reason);
    }
    EXPECT_EQ(renderer->SaveScreenshot(""), "the path is empty");
}
