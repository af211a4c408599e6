// The offline-earnings pop-up's look: the framework's pop-up card (dimmed backdrop, centred white
// card, intro and outro) with a caption, the offered coins in large gold figures and one wide
// continue button.
#include "core/ui/pop_up_card.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"
#include "toolkit/gameplay/progression/offline_earnings_pop_up.h"

namespace QVGameplay {
namespace {
constexpr Vec2 CARD_SIZE{900.0f, 640.0f};
constexpr float AMOUNT_SIZE = 96.0f;
constexpr float CAPTION_SIZE = 52.0f;
}  // namespace

GameObject* OfflineEarningsPopUp::BuildTemplate(Scene& scene, Transform* parent) {
    const QVCore::PopUpCard popUp = QVCore::BuildPopUpCard(scene, parent, "OfflineEarningsPopUp", CARD_SIZE);

    // Smaller than a level caption: the words need a margin to the card's edges.
    Text* caption = UiFactory::CreateText(scene, "Caption", popUp.card, "WHILE YOU WERE AWAY", FontStyle::Bold,
                                          CAPTION_SIZE, UiPalette::TEXT_DARK);
    caption->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 1.0f), Vec2(780.0f, 110.0f), Vec2(0.0f, -60.0f));
    caption->SetRaycastTarget(false);

    Text* amount = UiFactory::CreateText(scene, "Amount", popUp.card, "", FontStyle::Bold, AMOUNT_SIZE, UiPalette::COIN_RIM);
    amount->GetComponent<RectTransform>()->Pin(Vec2(0.5f), Vec2(820.0f, 160.0f), Vec2(0.0f, 40.0f));
    amount->SetRaycastTarget(false);

    Button* button = UiFactory::CreateButton(scene, CONTINUE_BUTTON, popUp.card, "CONTINUE", UiPalette::AFFORDABLE);
    button->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(760.0f, 140.0f), Vec2(0.0f, 60.0f));

    popUp.root->AddComponent<OfflineEarningsPopUp>();
    return popUp.root;
}

}  // namespace QVGameplay
