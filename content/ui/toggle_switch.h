// ToggleSwitch: the game's on/off control: a rounded track with a round knob. "On" rests with the
// knob at the right on the green track, "Off" at the left on the grey one; "SlideOn" and
// "SlideOff" carry it across with a short ease-out. The object is a Button (its name is the
// control's name), with the animator and a UIAnimator listing the four states.
#pragma once
#include <string>

class Button;
class Scene;
class Transform;

namespace UiContent {

Button* CreateToggleSwitch(Scene& scene, std::string name, Transform* parent);

}  // namespace UiContent
