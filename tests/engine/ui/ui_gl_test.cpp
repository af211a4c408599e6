// The UI test screen drawn through the real window backend (SDL_VIDEODRIVER=offscreen under
// ctest): the overlay reaches the screen, and a press routed like a finger changes what is drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/overlay.h"
#include "engine/scene/application.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_palette.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_screen.h"
#include "tests/support/screen_picture.h"

namespace {

// Compares red, green and blue by distance and leaves alpha out, since a screenshot colour carries
// none. The margin absorbs small differences from blending and rounding.
bool Near(const Vec3& a, const Vec4& b) { return glm::length(a - Vec3(b)) < 0.08f; }

// Members are destroyed in reverse order, so the renderer and the UI go before the application and
// scene they were built on. The process id in the path keeps test processes running side by side
// from overwriting each other's picture.
struct UiGl : testing::Test {
    Scene scene;
    Application app{scene};
    InputSystem input;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<GlRenderer> renderer;
    std::string path = (std::filesystem::temp_directory_path() / ("sf-ui-gl-" + std::to_string(::getpid()) + ".png")).string();

    void SetUp() override {
        std::string error;
        renderer = GlRenderer::Open(app, PictureWindow(360, 640), error);
        // A failed assertion in SetUp makes the framework skip the test body, so the tests can use
        // the renderer without checking it.
        ASSERT_TRUE(renderer) << error << " (run under SDL_VIDEODRIVER=offscreen)";
        // The systems go in by dependency: input first, then the UI that reads it, then the
        // renderer that shows what the UI submits.
        app.AddSystem(input);
        ui = std::make_unique<UiSystem>(scene);
        app.AddSystem(*ui);
        app.AddSystem(*renderer);
        scene.CreateGameObject("Main Camera")->AddComponent<Camera>()->SetBackground(CameraClear::SolidColor, Colors::BLACK);
        UiTestScreen::Register();
        ASSERT_NE(scene.Instantiate(UiTestScreen::PATH), nullptr);
    }
    void TearDown() override {
        // The submitted overlay is shared state that outlives the fixture, so it is emptied here.
        Overlay::Submit({});
        if (!std::getenv("SF_KEEP_PICTURE")) std::filesystem::remove(path);
    }

    // Runs one tick, then goes through a PNG file: an empty string from SaveScreenshot means
    // success, and the picture is loaded from what was written.
    Picture Frame() {
        app.Tick(1.0f / 60.0f);
        EXPECT_EQ(renderer->SaveScreenshot(path), "");
        return Picture::Load(path);
    }

    ScreenRect Control(const char* name) {
        auto rect = ui->FindVisibleControl(name);
        EXPECT_TRUE(rect) << name;
        return rect.value_or(ScreenRect{});
    }
};

}  // namespace

TEST_F(UiGl, ButtonsAndFillsAreDrawnAndRespondToPresses) {
    Picture before = Frame();
    ASSERT_EQ(before.width, 360);
    const ScreenRect add = Control("AddButton");
    // Read after the first frame, because ScreenRect is filled in by the layout that runs during a
    // tick.
    const UiRect bar = scene.Find("Bar")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(Near(before.At(add.x + 8, add.y + add.h * 0.5f), UiPalette::AFFORDABLE))
        << "the add button's face is drawn in the affordable green";
    const Vec3 emptyBar = before.At(bar.x + bar.w * 0.1f, bar.y + bar.h * 0.5f);
    EXPECT_FALSE(Near(emptyBar, UiPalette::AFFORDABLE)) << "an empty fill draws nothing";

    const Vec2 centre(add.x + add.w * 0.5f, add.y + add.h * 0.5f);
    // Press and release go into separate frames, and the picture is taken one frame later. One
    // press fills a fifth of the bar, so the sample at 10 percent of its width changes colour and
    // the one at 50 percent does not.
    Input::Instance().Queue({PointerPhase::Down, centre, 0});
    Frame();
    Input::Instance().Queue({PointerPhase::Up, centre, 0});
    Frame();
    Picture after = Frame();
    EXPECT_TRUE(Near(after.At(bar.x + bar.w * 0.1f, bar.y + bar.h * 0.5f), UiPalette::AFFORDABLE))
        << "a fifth of the bar fills after one press";
    EXPECT_FALSE(Near(after.At(bar.x + bar.w * 0.5f, bar.y + bar.h * 0.5f), UiPalette::AFFORDABLE))
        << "and not more than a fifth";
}
