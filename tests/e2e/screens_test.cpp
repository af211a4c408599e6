/*
 * Plays the upgrade panel and the settings pop-up of one headless game process through the
 * driver's JSON commands. A press is followed by stepped frames, which give the game time to act
 * on it, and then by a new state request, because an answer is a snapshot that does not change
 * afterwards. The helpers look controls up by name in such a snapshot.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/driver_process.h"

using nlohmann::json;

namespace {

// The control of this name in the state, or null when it is not listed.
json Control(const json& state, const std::string& name) {
    for (const json& control : state["controls"]) {
        if (control["name"] == name) return control;
    }
    return nullptr;
}

// A control that is not listed counts as not visible, so false does not tell hidden from absent.
// The null check comes first because indexing a const null json throws.
bool Visible(const json& state, const std::string& name) {
    const json control = Control(state, name);
    return !control.is_null() && control["visible"] == true;
}

}  // namespace

// The screens' controls as a player meets them: the panel opens and closes by its controls, and
// the settings pop-up's sound toggle flips the effects switch and leaves the music alone.
TEST(ScreensEndToEnd, ThePanelAndTheSettingsWorkByTheirControlNames) {
    const std::string dir = MakeTempDir("sf-screens");
    DriverProcess game({"--headless", "--drive", "--seed", "1", "--data-dir", dir});
    auto step = [&](int frames) { EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", frames}})["ok"], true); };
    auto press = [&](const char* control) {
        const json answer = game.Send({{"cmd", "press"}, {"control", control}});
        EXPECT_EQ(answer["ok"], true) << control << ": " << answer.dump();
    };
    step(10);
    json state = game.Send({{"cmd", "state"}});
    for (const char* name : {"SettingsButton", "UpgradePanelOpen", "army_size", "power", "offline_earnings"}) {
        EXPECT_FALSE(Control(state, name).is_null()) << name << " is listed";
    }
    EXPECT_TRUE(Visible(state, "UpgradePanelOpen"));
    EXPECT_FALSE(Visible(state, "UpgradePanelBackdrop")) << "a closed panel takes no presses";

    press("UpgradePanelOpen");
    // The panel slides: a few frames after the press its upgrades are not visible yet. At 60
    // frames a second, 40 frames give it about 0.67 s.
    step(40);
    state = game.Send({{"cmd", "state"}});
    EXPECT_TRUE(Visible(state, "UpgradePanelClose"));
    EXPECT_EQ(Control(state, "UpgradePanelBackdrop")["interactable"], true);
    press("UpgradePanelClose");
    step(40);
    EXPECT_FALSE(Visible(game.Send({{"cmd", "state"}}), "UpgradePanelBackdrop"));

    press("SettingsButton");
    step(30);
    state = game.Send({{"cmd", "state"}});
    EXPECT_EQ(state["popups"], json::array({"PopUpSettings"}));
    EXPECT_TRUE(Visible(state, "SoundToggle"));
    EXPECT_EQ(state["switches"]["sfx"], true);
    press("SoundToggle");
    step(2);
    state = game.Send({{"cmd", "state"}});
    EXPECT_EQ(state["switches"]["sfx"], false);
    EXPECT_EQ(state["switches"]["music"], true);
    press("SettingsClose");
    step(30);
    EXPECT_EQ(game.Send({{"cmd", "state"}})["popups"], json::array());

    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
    // Wait has seen the process end by now, so the game no longer uses the directory.
    std::filesystem::remove_all(dir);
}
