/*
 * Builds the screen as a tree: a stretched root with the GameScreen component, the card under it
 * and the dashed border under the card. The touch area sits on the card itself, and the card's
 * rect is handed to GameScreen as the drawing area. Register files Build under PATH so the screen
 * can be made by that path.
 */
#include "content/levels/game_screen_template.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/flow/game_screen.h"
#include "toolkit/gameplay/touch_area.h"

namespace GameScreenTemplate {

GameObject* Build(Scene& scene, Transform* parent) {
    RectTransform* screen = UiFactory::CreateRect(scene, "GameScreen", parent);
    screen->Stretch();
    auto* gameScreen = screen->GetGameObject().AddComponent<GameScreen>();

    Image* card = UiFactory::CreateImage(scene, "DrawingArea", &screen->GetGameObject().GetTransform(), SpriteId::RoundedRect,
                                         {1.0f, 1.0f, 1.0f, 0.35f});
    card->SetType(Image::Type::Sliced);
    RectTransform* area = card->GetGameObject().GetComponent<RectTransform>();
    area->SetAnchors({0.05f, 0.06f}, {0.95f, 0.36f});
    // With no extra size the card is exactly its anchors: 90% of the parent's width and 30% of its
    // height.
    area->SetSizeDelta(Vec2(0.0f));
    Image* border = UiFactory::CreateImage(scene, "Border", &card->GetGameObject().GetTransform(), SpriteId::RoundedRectDashed,
                                           {1.0f, 1.0f, 1.0f, 0.9f});
    border->SetType(Image::Type::Sliced);
    border->GetGameObject().GetComponent<RectTransform>()->Stretch();
    card->GetGameObject().AddComponent<QVGameplay::TouchArea>();
    gameScreen->SetDrawingArea(area);
    return &screen->GetGameObject();
}

void Register() { Templates::Register(PATH, Build); }

}  // namespace GameScreenTemplate
