// The game's screens drawn through the real window backend (SDL_VIDEODRIVER=offscreen under
// ctest), at the moments a player meets them, in the portrait shape of a phone. The pictures are
// kept in $SF_SCREENSHOT_DIR when it is set (game_screen.png, panel_open.png, try_again.png,
// fade.png, settings.png, level_complete.png), so they can be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/ui/pop_up_base.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/overlay.h"
#include "engine/ui/ui_palette.h"
#include "game/flow/gameplay_events.h"
#include "tests/game/screens/screens_world.h"
#include "tests/support/screen_picture.h"
#include "toolkit/ui/pop_up_settings.h"

namespace {

// Compares red, green and blue as a distance and drops alpha; one channel off by 0.1 is already
// too far.
bool Near(const Vec3& a, const Vec4& b) { return glm::length(a - Vec3(b)) < 0.1f; }

// Adds a real renderer and a picture folder to ScreensWorld. The base constructor has built the
// app, scene and UI before SetUp runs.
struct ScreensPicture : ScreensWorld {
    std::unique_ptr<GlRenderer> renderer;
    std::filesystem::path dir;
    bool keep = false;

    void SetUp() override {
        std::string error;
        renderer = GlRenderer::Open(*app, PictureWindow(540, 960), error);
        // A fatal failure here skips the test body, but gtest still calls TearDown, which is why
        // that checks renderer for null.
        ASSERT_TRUE(renderer) << error << " (run under SDL_VIDEODRIVER=offscreen)";
        app->AddSystem(*renderer);
        scene->CreateGameObject("Main Camera")->AddComponent<Camera>()->SetBackground(CameraClear::Sky);
        const char* kept = std::getenv("SF_SCREENSHOT_DIR");
        keep = kept != nullptr;
        dir = keep ? std::filesystem::path(kept) : std::filesystem::path(MakeTempDir("sf-screens"));
        std::filesystem::create_directories(dir);
    }
    // The renderer leaves the app's systems before it is destroyed, so the app is not left holding
    // a dead system. Only a temporary folder is deleted; one named by the environment stays.
    void TearDown() override {
        Overlay::Submit({});
        if (renderer) app->RemoveSystem(*renderer);
        renderer.reset();
        if (!keep) std::filesystem::remove_all(dir);
    }

    // Ticks one frame first so the picture shows the current state, which also moves animations on
    // by 1/60 s. SaveScreenshot reports success as an empty string.
    Picture Shot(const std::string& name) {
        Frames(1);
        const std::string path = (dir / name).string();
        EXPECT_EQ(renderer->SaveScreenshot(path), "");
        return Picture::Load(path);
    }
    Vec3 ColourOf(const Picture& picture, const std::string& control) {
        const auto rect = ui->FindVisibleControl(control);
        EXPECT_TRUE(rect) << control;
        if (!rect) return Vec3(0.0f);
        // Samples 10 pixels in from the control's left edge at half its height: a rect at x 40, y
        // 100 with height 60 is read at (50, 130).
        return picture.At(rect->x + 10.0f, rect->y + rect->h * 0.5f);
    }
};

}  // namespace

TEST_F(ScreensPicture, TheGameScreenAtTheMomentsThatMatter) {
    Bank().OverrideMoney(120);   // army size (100) affordable, power (150) not, offline earnings capped
    GameScreen* screen = OpenGameScreen();
    GameplayEvents::SendStageStartedEvent(nullptr);
    Seconds(1.0f);
    Shot("game_screen.png");

    ASSERT_TRUE(Press(UiContent::UPGRADE_PANEL_OPEN));
    Seconds(1.0f);
    ASSERT_TRUE(screen->UpgradePanelActive());
    const Picture panel = Shot("panel_open.png");
    EXPECT_TRUE(Near(ColourOf(panel, "army_size"), UiPalette::AFFORDABLE)) << "affordable is green";
    EXPECT_TRUE(Near(ColourOf(panel, "power"), UiPalette::UNAFFORDABLE)) << "unaffordable is grey";
    EXPECT_TRUE(Near(ColourOf(panel, "offline_earnings"), UiPalette::MAXIMUM)) << "the cap is gold";

    ASSERT_TRUE(Press(UiContent::UPGRADE_PANEL_CLOSE));
    Seconds(1.0f);
    GameplayEvents::SendStageFailedEvent(nullptr);
    Seconds(0.5f);
    Shot("try_again.png");
    GameplayEvents::SendStageResetEvent(nullptr);
    // This is 18 frames, and Shot adds one more before the picture is taken.
    Seconds(0.3f);
    const Picture fade = Shot("fade.png");
    // (270, 480) is the middle of the 540 x 960 window. The limit is on the colour's length, so a
    // grey of 0.28 per channel (about 0.48) would still pass.
    EXPECT_LT(glm::length(fade.At(270, 480)), 0.5f) << "the screen is near black at the fade's peak";
    // Lets the fade run out before the settings button is pressed, since Press needs a control
    // that is visible.
    Seconds(1.5f);

    ASSERT_TRUE(Press(UiContent::SETTINGS_BUTTON));
    Seconds(0.6f);
    ASSERT_NE(scene->FindObjectOfType<QVUserInterface::PopUpSettings>(), nullptr);
    Shot("settings.png");
    ASSERT_TRUE(Press(UiContent::SETTINGS_CLOSE));
    Seconds(0.6f);

    QVGameplay::GameProgressManager::Instance()->OverrideLevel(1);
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false);
    Seconds(1.6f);   // the card's beat and its entrance
    Shot("level_complete.png");
}
