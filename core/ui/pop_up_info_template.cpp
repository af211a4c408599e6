// The information pop-up's look: the shared pop-up card (dimmed backdrop, centred white card,
// intro and outro) holding the caption, the body and one wide continue button.
#include "core/ui/pop_up_card.h"
#include "core/ui/pop_up_info.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"

namespace QVCore {
namespace {
// Caption, body and button are 820, 780 and 760 wide, leaving side margins of 40, 60 and 70 within
// the 900.
constexpr Vec2 CARD_SIZE{900.0f, 680.0f};
}  // namespace

GameObject* PopUpInfo::BuildPopUpInfo(Scene& scene, Transform* parent) {
    const PopUpCard popUp = BuildPopUpCard(scene, parent, "PopUpInfo", CARD_SIZE);
    Transform* cardTransform = popUp.card;

    Text* caption = UiFactory::CreateText(scene, "Caption", cardTransform, DEFAULT_CAPTION, FontStyle::Bold,
                                          UiPalette::LEVEL_CAPTION_SIZE, UiPalette::TEXT_DARK);
    caption->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 1.0f), Vec2(820.0f, 110.0f), Vec2(0.0f, -50.0f));
    caption->SetRaycastTarget(false);

    // Awake finds this text by the path Card/Body; under another name SetBodyText would have no
    // effect.
    Text* body = UiFactory::CreateText(scene, "Body", cardTransform, DEFAULT_BODY, FontStyle::Regular,
                                       UiPalette::BUTTON_COST_SIZE, UiPalette::TEXT_DARK);
    body->GetComponent<RectTransform>()->Pin(Vec2(0.5f), Vec2(780.0f, 260.0f), Vec2(0.0f, 30.0f));
    // A caller's own text can be longer than the default, so it must break into lines within the
    // 780 width.
    body->SetWrap(true);
    body->SetRaycastTarget(false);

    // The object's name is the constant Awake searches for; with a different one the press would
    // not reach Close.
    Button* button = UiFactory::CreateButton(scene, CONTINUE_BUTTON, cardTransform, "CONTINUE", UiPalette::AFFORDABLE);
    button->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(760.0f, 140.0f), Vec2(0.0f, 60.0f));

    // Added once the children exist, because Awake looks them up a single time and does not retry.
    popUp.root->AddComponent<PopUpInfo>();
    return popUp.root;
}

}  // namespace QVCore
