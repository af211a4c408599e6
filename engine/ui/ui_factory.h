// UiFactory: the few calls screen templates build their UI with, so a template reads as a list of
// elements rather than of components. Each returns the new element's main component.
#pragma once
#include <string>

#include "engine/base/math.h"
#include "engine/ui/font.h"
#include "engine/ui/sprites.h"

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;

namespace UiFactory {
// A screen canvas with the 1080x1920 scaler matched on width.
Canvas* CreateCanvas(Scene& scene, std::string name, Transform* parent = nullptr, int sortingOrder = 0);
RectTransform* CreateRect(Scene& scene, std::string name, Transform* parent);
Image* CreateImage(Scene& scene, std::string name, Transform* parent, SpriteId sprite, Vec4 color);
Text* CreateText(Scene& scene, std::string name, Transform* parent, std::string text, FontStyle font, float size,
                 Vec4 color);
// A rounded, sliced button with a centred bold caption that lets the press through to the button.
Button* CreateButton(Scene& scene, std::string name, Transform* parent, std::string caption, Vec4 color);
}  // namespace UiFactory
