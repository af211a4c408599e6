// The UI test screen: a canvas with a title, a coin caption, a bar fill, a radial fill and a
// vertical list of buttons, registered as "Tests/UiTestScreen". "AddButton" adds 250 coins and
// fills the bar by a fifth, "ResetButton" empties both, "QuietButton" (tagged to make no click
// and no pulse) only counts its presses, "DisabledButton" is not interactable and "HiddenButton"
// is switched off.
#pragma once

class GameObject;

namespace UiTestScreen {
constexpr const char* PATH = "Tests/UiTestScreen";
void Register();
}  // namespace UiTestScreen
