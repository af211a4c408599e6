/*
 * Presses a settings button through queued pointer input and checks that it opens the pop-up
 * registered under its path, or only logs an error while nothing is registered there. The fixture
 * pushes a screen, places the button on it and runs a frame before any press.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "tests/toolkit/ui/screen_stack_fixture.h"
#include "toolkit/ui/pop_up_settings.h"
#include "toolkit/ui/settings_button.h"

using QVUserInterface::SettingsButton;

namespace {

struct SettingsButtonPress : ScreenStackFixture {
    SettingsButtonPress() {
        RegisterScreen("Tests/Screens/WithSettings");
        QVUserInterface::Screen* screen = manager->PushScreen("Tests/Screens/WithSettings", false);
        Button* button = UiFactory::CreateButton(scene, "SettingsButton", &screen->GetTransform(), "", Vec4(1.0f));
        button->GetComponent<RectTransform>()->Pin({0.5f, 0.5f}, {200, 200});
        button->GetGameObject().AddComponent<SettingsButton>();
        Frame();
    }
    void PressSettings() {
        const auto rect = Automation::FindControl("SettingsButton");
        // A failed ASSERT leaves only this helper, not the calling test, but it keeps the empty
        // optional from being read below.
        ASSERT_TRUE(rect.has_value());
        const Vec2 centre(rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f);
        // Press and release go to the same point in separate frames, so the UI sees the pointer go
        // down before it comes up.
        Input::Instance().Queue({PointerPhase::Down, centre, 0});
        Frame();
        Input::Instance().Queue({PointerPhase::Up, centre, 0});
        Frame();
    }
};

}  // namespace

// One case, in this order, because the template table lives for the whole process.
TEST_F(SettingsButtonPress, OpensTheSettingsPopUpAndOnlyLogsWhenItIsMissing) {
    {
        LogCapture log;
        PressSettings();
        EXPECT_TRUE(log.ContainsError(SettingsButton::POPUP_SETTINGS_PATH)) << "the error names the missing path";
        EXPECT_EQ(scene.Find("PopUpSettings"), nullptr);
    }
    Templates::Register(SettingsButton::POPUP_SETTINGS_PATH, [](Scene& scene, Transform* parent) {
        GameObject* popup = scene.CreateGameObject("PopUpSettings", parent);
        popup->AddComponent<QVUserInterface::PopUpSettings>();
        return popup;
    });
    // The same press as before; only the newly registered template makes the outcome different.
    PressSettings();
    EXPECT_NE(scene.Find("PopUpSettings"), nullptr);
    EXPECT_EQ(manager->GetScreenStackCount(), 1) << "a pop-up is not a screen";
}
