/*
 * Builds ready-made UI objects by creating a scene object, adding its components and setting their
 * first values. CreateImage and CreateText both start from CreateRect, and CreateButton combines
 * the two: an image that takes the press, with a caption as its child. Apart from the button's
 * caption, rectangles keep the defaults of RectTransform, so the caller sets anchors, position and
 * size through the returned component's object.
 */
#include "engine/ui/ui_factory.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_palette.h"

namespace UiFactory {

Canvas* CreateCanvas(Scene& scene, std::string name, Transform* parent, int sortingOrder) {
    GameObject* object = scene.CreateGameObject(std::move(name), parent);
    object->AddComponent<RectTransform>();
    object->AddComponent<CanvasScaler>();
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform* CreateRect(Scene& scene, std::string name, Transform* parent) {
    return scene.CreateGameObject(std::move(name), parent)->AddComponent<RectTransform>();
}

Image* CreateImage(Scene& scene, std::string name, Transform* parent, SpriteId sprite, Vec4 color) {
    GameObject& object = CreateRect(scene, std::move(name), parent)->GetGameObject();
    Image* image = object.AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    // One non-zero border component is enough to make the image sliced; a sprite without a border
    // keeps the image's default type.
    if (Sprites::Get(sprite).border != Vec4(0.0f)) image->SetType(Image::Type::Sliced);
    return image;
}

Text* CreateText(Scene& scene, std::string name, Transform* parent, std::string text, FontStyle font, float size,
                 Vec4 color) {
    GameObject& object = CreateRect(scene, std::move(name), parent)->GetGameObject();
    Text* label = object.AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFont(font);
    label->SetFontSize(size);
    label->SetColor(color);
    return label;
}

Button* CreateButton(Scene& scene, std::string name, Transform* parent, std::string caption, Vec4 color) {
    // The name is copied here, not moved, because the caption's name is built from it below:
    // "Play" gives a child called "PlayCaption".
    Image* image = CreateImage(scene, name, parent, SpriteId::RoundedRect, color);
    GameObject& object = image->GetGameObject();
    Button* button = object.AddComponent<Button>();
    button->SetTargetGraphic(image);
    Text* label = CreateText(scene, name + "Caption", &object.GetTransform(), std::move(caption), FontStyle::Bold,
                             UiPalette::BUTTON_TITLE_SIZE, UiPalette::TEXT_LIGHT);
    label->GetComponent<RectTransform>()->Stretch(16, 8, 16, 8);
    label->SetEffect(Text::Effect::Outline, UiPalette::TEXT_DARK, UiPalette::OUTLINE_ON_SCENE);
    // The caption is drawn after the image, so a raycast would meet it first. With the flag off,
    // UiLayout::Raycast skips it and the hit is the button's own image.
    label->SetRaycastTarget(false);
    return button;
}

}  // namespace UiFactory
