#include <gtest/gtest.h>

#include "tests/support/driver_process.h"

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
