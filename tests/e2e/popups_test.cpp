#include <gtest/gtest.h>

#include "tests/support/driver_process.h"

using nlohmann::json;

// The game starts the core UI with its services: the state carries the open pop-ups (none at
// start), and a back key with no pop-up open closes nothing and breaks nothing.
TEST(PopUpsEndToEnd, StateCarriesThePopUpsSection) {
    DriverProcess game({"--headless", "--drive", "--seed", "1", "--data-dir", MakeTempDir("sf-popups")});
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 2}})["ok"], true);
    EXPECT_EQ(game.Send({{"cmd", "state"}})["popups"], json::array());
    EXPECT_EQ(game.Send({{"cmd", "key"}, {"name", "back"}})["ok"], true);
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 2}})["ok"], true);
    EXPECT_EQ(game.Send({{"cmd", "state"}})["popups"], json::array());
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}
