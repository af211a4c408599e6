// The offline-earnings pop-up's look: a dimmed backdrop that takes every press and a centred white
// card with a caption, the offered coins in large gold figures and one wide continue button.
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"
#include "toolkit/gameplay/progression/offline_earnings_pop_up.h"

namespace QVGameplay {
namespace {

constexpr int SORTING_ORDER = 100;        // over every screen
constexpr float BACKDROP_ALPHA = 0.6f;
constexpr float BACKDROP_BLEED = 80.0f;   // canvas units past each screen edge
constexpr Vec2 CARD_SIZE{900.0f, 640.0f};
constexpr float AMOUNT_SIZE = 96.0f;

}  // namespace

GameObject* OfflineEarningsPopUp::BuildTemplate(Scene& scene, Transform* parent) {
    Canvas* canvas = UiFactory::CreateCanvas(scene, "OfflineEarningsPopUp", parent, SORTING_ORDER);
    GameObject& root = canvas->GetGameObject();
    Transform* rootTransform = &root.GetTransform();

    Image* backdrop = UiFactory::CreateImage(scene, "Backdrop", rootTransform, SpriteId::RoundedRect,
                                             Vec4(Vec3(UiPalette::PANEL_SHADOW), BACKDROP_ALPHA));
    backdrop->GetComponent<RectTransform>()->Stretch(-BACKDROP_BLEED, -BACKDROP_BLEED, -BACKDROP_BLEED, -BACKDROP_BLEED);

    Image* card = UiFactory::CreateImage(scene, "Card", rootTransform, SpriteId::RoundedRect, UiPalette::PANEL);
    card->GetComponent<RectTransform>()->Pin(Vec2(0.5f), CARD_SIZE);
    Transform* cardTransform = &card->GetTransform();

    Text* caption = UiFactory::CreateText(scene, "Caption", cardTransform, "WHILE YOU WERE AWAY", FontStyle::Bold,
                                          UiPalette::LEVEL_CAPTION_SIZE, UiPalette::TEXT_DARK);
    caption->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 1.0f), Vec2(820.0f, 110.0f), Vec2(0.0f, -50.0f));
    caption->SetRaycastTarget(false);

    Text* amount = UiFactory::CreateText(scene, "Amount", cardTransform, "", FontStyle::Bold, AMOUNT_SIZE,
                                         UiPalette::COIN_RIM);
    amount->GetComponent<RectTransform>()->Pin(Vec2(0.5f), Vec2(820.0f, 160.0f), Vec2(0.0f, 40.0f));
    amount->SetRaycastTarget(false);

    Button* button = UiFactory::CreateButton(scene, CONTINUE_BUTTON, cardTransform, "CONTINUE", UiPalette::AFFORDABLE);
    button->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(760.0f, 140.0f), Vec2(0.0f, 60.0f));

    root.AddComponent<OfflineEarningsPopUp>();
    return &root;
}

}  // namespace QVGameplay
