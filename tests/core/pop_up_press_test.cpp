/*
 * Drives pop-ups through the JSON command driver, so presses and keys take the route of real
 * commands instead of direct calls. Send carries one command through to its answer, running frames
 * as needed, and State reports which pop-ups are open.
 */
#include <nlohmann/json.hpp>

#include "engine/drive/driver.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"
#include "tests/core/popup_fixture.h"

using nlohmann::json;
using QVCore::PopUpBase;
using QVCore::PopUpInfo;

namespace {

// The driver over the fixture's frame, as the headless loop runs it.
struct DrivenPopUps : PopUpFixture {
    Driver driver{*app};

    // Begin may answer at once, and then no frame runs. Otherwise frames go by until AfterFrame
    // has the answer; after 1000 of them a failed reply is made up, so a stuck command fails the
    // test instead of hanging it.
    json Send(const json& command) {
        std::optional<std::string> answer = driver.Begin(command.dump());
        for (int frame = 0; !answer && frame < 1000; ++frame) {
            driver.BeforeFrame();
            app->Tick(FRAME);
            answer = driver.AfterFrame();
        }
        return answer ? json::parse(*answer) : json{{"ok", false}, {"error", "no answer"}};
    }
    json State() { return Send({{"cmd", "state"}}); }
};

}  // namespace

TEST_F(DrivenPopUps, PressingContinueClosesTheInformationPopUp) {
    int closed = 0;
    ShowInfo([&] { ++closed; });
    Send({{"cmd", "step"}, {"frames", 30}});   // the intro has played
    // Braces around one string make a JSON array with one element, matching the list in the state.
    EXPECT_EQ(State()["popups"], json{"PopUpInfo"});
    const json press = Send({{"cmd", "press"}, {"control", PopUpInfo::CONTINUE_BUTTON}});
    ASSERT_EQ(press["ok"], true) << press.dump();
    // Gives the pop-up time to close before the callback and the state are checked.
    Send({{"cmd", "step"}, {"frames", 30}});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(State()["popups"], json::array());
    EXPECT_EQ(Send({{"cmd", "press"}, {"control", PopUpInfo::CONTINUE_BUTTON}})["ok"], false) << "gone with its pop-up";
}

TEST_F(DrivenPopUps, TheBackKeyCommandClosesThePopUp) {
    ShowInfo();
    Send({{"cmd", "step"}, {"frames", 30}});
    EXPECT_EQ(Send({{"cmd", "key"}, {"name", "back"}})["ok"], true);
    Send({{"cmd", "step"}, {"frames", 30}});
    EXPECT_EQ(State()["popups"], json::array());
}

TEST_F(DrivenPopUps, TheBackdropTakesPressesMeantForTheScreenBeneath) {
    Canvas* screen = UiFactory::CreateCanvas(*scene, "Screen");
    Button* beneath = UiFactory::CreateButton(*scene, "Beneath", &screen->GetTransform(), "GO", UiPalette::AFFORDABLE);
    beneath->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.95f), Vec2(400.0f, 120.0f));
    int clicks = 0;
    beneath->OnClick().Connect([&] { ++clicks; });
    // Shows first that the button can be pressed, so the unchanged count later is down to the
    // pop-up.
    ASSERT_EQ(Send({{"cmd", "press"}, {"control", "Beneath"}})["ok"], true);
    ASSERT_EQ(clicks, 1) << "the button works with no pop-up open";
    ShowInfo();
    Send({{"cmd", "step"}, {"frames", 30}});
    // The command still answers ok when something else takes the press, so only the click count
    // tells where it landed.
    EXPECT_EQ(Send({{"cmd", "press"}, {"control", "Beneath"}})["ok"], true);
    EXPECT_EQ(clicks, 1) << "the press landed on the pop-up's backdrop";
    EXPECT_EQ(State()["popups"], json{"PopUpInfo"}) << "a press on the backdrop does not close the pop-up";
}
