// PopUpCard: the look the framework's pop-ups share: a canvas over every screen with a dimmed
// backdrop that takes every press, a centred opaque white card with rounded corners, and the "Intro"
// (rise and grow in with a short ease-out) and "Outro" (shrink away) states a pop-up plays. A
// pop-up's template fills the card and adds its own pop-up component to the root.
#pragma once
#include <string>

#include "engine/base/math.h"

class GameObject;
class Scene;
class Transform;

namespace QVCore {

struct PopUpCard {
    GameObject* root;
    Transform* card;
};

PopUpCard BuildPopUpCard(Scene& scene, Transform* parent, std::string name, Vec2 cardSize);

}  // namespace QVCore
