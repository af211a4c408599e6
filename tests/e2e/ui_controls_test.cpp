#include <gtest/gtest.h>

#include "tests/support/driver_process.h"
#include "tests/support/played_game.h"

using nlohmann::json;

// The game wires the UI into the driver: the state always carries a controls list, and a press
// names a control that must be visible.
TEST(UiControlsEndToEnd, StateCarriesTheControlsSection) {
    DriverProcess game({"--headless", "--drive", "--seed", "1", "--data-dir", MakeTempDir("sf-ui")});
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 2}})["ok"], true);
    json state = game.Send({{"cmd", "state"}});
    ASSERT_EQ(state["ok"], true);
    ASSERT_TRUE(state.contains("controls"));
    ASSERT_TRUE(state["controls"].is_array());
    for (const json& control : state["controls"]) {
        for (const char* field : {"name", "visible", "interactable", "rect"}) EXPECT_TRUE(control.contains(field)) << field;
    }
    json press = game.Send({{"cmd", "press"}, {"control", "NoSuchButton"}});
    EXPECT_EQ(press["ok"], false);
    EXPECT_EQ(press["error"], "press: no visible control named \"NoSuchButton\"");
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

namespace {

bool ShownAndPressable(const json& state, const std::string& name) {
    for (const json& control : state["controls"]) {
        if (control["name"] == name) return control["visible"] == true;
    }
    return false;
}

}  // namespace

// A control is visible, and a press reaches it, only while it is on the screen and not on a hidden
// or sliding panel; the drawing area is shown only while the player can draw in it. With coins
// enough for every upgrade, so that a press that got through would buy one.
TEST(UiControlsEndToEnd, OnlyWhatIsOnTheScreenAndStillIsVisibleOrPressed) {
    const std::string dir = MakeTempDir("sf-ui");
    WriteEarlierSave(dir, {{"simple_bank_money", "100000"}}, json::object());
    PlayedGame game(dir);
    const char* const upgrades[] = {"army_size", "power", "offline_earnings"};

    json state = game.Step(10);
    const json bought = state["upgrades"];
    EXPECT_TRUE(state["drawing_shown"].get<bool>());
    EXPECT_TRUE(ShownAndPressable(state, "DrawingArea"));
    EXPECT_TRUE(ShownAndPressable(state, "UpgradePanelOpen"));
    for (const char* name : upgrades) {
        EXPECT_FALSE(ShownAndPressable(state, name)) << name << " lies below the screen with its closed panel";
        EXPECT_FALSE(game.Press(name)) << name;
    }
    // Taps below the screen, down the closed panel's columns, buy nothing.
    const double width = state["screen"]["w"].get<double>();
    for (double x = width * 0.1; x < width; x += width * 0.2) {
        for (double y = -40.0; y > -1200.0; y -= 80.0) {
            for (const char* phase : {"down", "up"}) {
                game.Process().Send({{"cmd", "pointer"}, {"phase", phase}, {"x", x}, {"y", y}});
                game.Process().Send({{"cmd", "step"}, {"frames", 1}});
            }
        }
    }
    state = game.Step(2);
    EXPECT_EQ(state["upgrades"], bought) << "nothing bought off the screen";
    EXPECT_EQ(state["coins"], 100000);

    ASSERT_TRUE(game.Press("UpgradePanelOpen"));
    state = game.Step(4);
    for (const char* name : upgrades) EXPECT_FALSE(ShownAndPressable(state, name)) << name << " while the panel rises";
    EXPECT_FALSE(game.Press("army_size")) << "the rising panel takes no presses";
    state = game.Step(40);
    for (const char* name : upgrades) EXPECT_TRUE(ShownAndPressable(state, name)) << name << " once the panel is up";
    EXPECT_FALSE(state["drawing_shown"].get<bool>()) << "the open panel hides the drawing area";

    ASSERT_TRUE(game.Press("UpgradePanelClose"));
    state = game.Step(4);
    for (const char* name : upgrades) EXPECT_FALSE(ShownAndPressable(state, name)) << name << " while the panel sinks";
    state = game.Step(40);
    for (const char* name : upgrades) EXPECT_FALSE(ShownAndPressable(state, name)) << name << " below the screen again";
    EXPECT_TRUE(state["drawing_shown"].get<bool>());
    EXPECT_EQ(state["upgrades"], bought);

    // The last stroke starts the battle: the drawing area goes at once, not only as it slides away.
    ASSERT_GT(game.ArmWaitingSoldiers(), 0);
    state = game.State();
    ASSERT_EQ(state["battle_started"], true);
    EXPECT_FALSE(state["drawing_shown"].get<bool>());
    EXPECT_FALSE(ShownAndPressable(state, "DrawingArea"));
    for (int frame = 0; frame < 60; frame += 5) {
        state = game.Step(5);
        EXPECT_FALSE(state["drawing_shown"].get<bool>()) << "frame " << frame << " of the battle";
        EXPECT_FALSE(ShownAndPressable(state, "DrawingArea")) << "frame " << frame;
    }
    game.Quit();
}
