// The drawing card: a rounded translucent card (white at 35 %) with a dashed border in the lower
// third of the screen, its caption at the top. "DrawingArea-Tutorial" draws a finger (an ink
// dot) along a sword-like stroke, over and over; "DrawingArea-Idle" rests with the caption
// breathing; "DrawingArea-Outro" slides the card off the bottom. The animator sits on a holder
// that is never hidden, so the card itself can be shown and hidden while states play.
#include <algorithm>
#include <cmath>

#include "content/ui/game_screen_parts.h"
#include "content/ui/ui_clips.h"
#include "content/ui/ui_content.h"
#include "core/ui/ui_animator.h"
#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"
#include "game/screens/game_screen.h"
#include "toolkit/gameplay/touch_area.h"

namespace UiContent {
namespace {

constexpr Vec2 DRAWING_CARD_SIZE{980.0f, 640.0f};
constexpr float CARD_Y = 250.0f;   // bottom edge above the upgrade control
constexpr Vec4 CARD_HOME{0.0f, CARD_Y, 0.0f, 0.0f};
constexpr const char* CARD = "DrawingArea";
constexpr const char* HAND = "DrawingArea/TutorialHand";
constexpr const char* CAPTION = "DrawingArea/DrawingAreaCaption";
constexpr float DASH_LENGTH = 44.0f;
constexpr float DASH_GAP = 26.0f;
constexpr float DASH_THICKNESS = 9.0f;
constexpr float DASH_MARGIN = 4.0f;   // inside the card's edge

AnimationClipPtr Idle() {
    auto clip = std::make_shared<AnimationClip>(GameScreen::ANIM_DRAWING_AREA_IDLE, 2.4f, true);
    clip->AddLinearTrack(CARD, AnimProperty::AnchoredPosition, {{0.0f, CARD_HOME}});
    clip->AddLinearTrack(HAND, AnimProperty::Active, {{0.0f, Vec4(0.0f)}});
    UiClips::AddPulse(*clip, CAPTION, 2.4f, 1.04f);
    return clip;
}

AnimationClipPtr Tutorial() {
    auto clip = std::make_shared<AnimationClip>(GameScreen::ANIM_DRAWING_AREA_TUTORIAL, 2.0f, true);
    clip->AddLinearTrack(CARD, AnimProperty::AnchoredPosition, {{0.0f, CARD_HOME}});
    clip->AddLinearTrack(HAND, AnimProperty::Active, {{0.0f, Vec4(1.0f)}});
    // Down at the lower left, a stroke up to the upper right, a pause, then lifted away.
    clip->AddTrack(HAND, AnimProperty::AnchoredPosition,
                   {Curve::EaseInOut(0.2f, -280.0f, 1.3f, 260.0f), Curve::EaseInOut(0.2f, -200.0f, 1.3f, 100.0f)});
    clip->AddLinearTrack(HAND, AnimProperty::Alpha,
                         {{0.0f, Vec4(0.0f)}, {0.2f, Vec4(0.95f)}, {1.5f, Vec4(0.95f)}, {1.8f, Vec4(0.0f)}});
    return clip;
}

AnimationClipPtr Outro() {
    auto clip = std::make_shared<AnimationClip>(GameScreen::ANIM_DRAWING_AREA_OUTRO, UiClips::LEAVE_SECONDS, false);
    clip->AddTrack(CARD, AnimProperty::AnchoredPosition,
                   {Curve::Constant(0.0f), UiClips::EaseOut(0.0f, UiClips::LEAVE_SECONDS, CARD_Y, -DRAWING_CARD_SIZE.y)});
    clip->AddLinearTrack(HAND, AnimProperty::Active, {{0.0f, Vec4(0.0f)}});
    return clip;
}

// The border's dashes, one image each along the card's straight edges (a stretched sprite would
// smear them into a line), spread so that every edge begins and ends with a dash; the rounded
// corners stay open.
void DashedBorder(Scene& scene, Transform* card) {
    RectTransform* border = UiFactory::CreateRect(scene, "Border", card);
    border->Stretch();
    struct Edge {
        Vec2 anchor;
        bool horizontal;
    };
    const Edge edges[] = {{{0.5f, 1.0f}, true}, {{0.5f, 0.0f}, true}, {{0.0f, 0.5f}, false}, {{1.0f, 0.5f}, false}};
    for (const Edge& edge : edges) {
        const float run = (edge.horizontal ? DRAWING_CARD_SIZE.x : DRAWING_CARD_SIZE.y) - 2.0f * UiPalette::PANEL_CORNER_RADIUS;
        const int count = std::max(2, static_cast<int>(std::lround((run + DASH_GAP) / (DASH_LENGTH + DASH_GAP))));
        const float period = (run - DASH_LENGTH) / static_cast<float>(count - 1);
        const float inward = (edge.horizontal ? 0.5f - edge.anchor.y : 0.5f - edge.anchor.x) * 2.0f * DASH_MARGIN;
        for (int i = 0; i < count; ++i) {
            const float along = -0.5f * run + 0.5f * DASH_LENGTH + period * static_cast<float>(i);
            Image* dash = UiFactory::CreateImage(scene, "Dash", &border->GetTransform(), SpriteId::RoundedRect,
                                                 UiPalette::Hex(0xFFFFFF, 0.95f));
            dash->GetComponent<RectTransform>()->Pin(
                edge.anchor, edge.horizontal ? Vec2(DASH_LENGTH, DASH_THICKNESS) : Vec2(DASH_THICKNESS, DASH_LENGTH),
                edge.horizontal ? Vec2(along, inward) : Vec2(inward, along));
            dash->SetRaycastTarget(false);
        }
    }
}

}  // namespace

DrawingCardParts BuildDrawingCard(Scene& scene, Transform* root) {
    static const AnimationClipPtr s_idle = Idle();
    static const AnimationClipPtr s_tutorial = Tutorial();
    static const AnimationClipPtr s_outro = Outro();

    RectTransform* holder = UiFactory::CreateRect(scene, "DrawingAreaHolder", root);
    holder->Stretch();
    Transform* holderTransform = &holder->GetTransform();

    Image* card = UiFactory::CreateImage(scene, CARD, holderTransform, SpriteId::RoundedRect, UiPalette::DRAWING_CARD);
    RectTransform* cardRect = card->GetComponent<RectTransform>();
    cardRect->Pin(Vec2(0.5f, 0.0f), DRAWING_CARD_SIZE, Vec2(CARD_HOME));
    Transform* cardTransform = &card->GetTransform();
    QVGameplay::TouchArea* touch = card->GetGameObject().AddComponent<QVGameplay::TouchArea>();

    DashedBorder(scene, cardTransform);

    Text* caption = UiFactory::CreateText(scene, "DrawingAreaCaption", cardTransform, "DRAW A WEAPON", FontStyle::Bold,
                                          UiPalette::BUTTON_COST_SIZE, UiPalette::TEXT_LIGHT);
    caption->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 1.0f), Vec2(900.0f, 90.0f), Vec2(0.0f, -70.0f));
    caption->SetEffect(Text::Effect::Outline, UiPalette::TEXT_DARK, UiPalette::OUTLINE_ON_SCENE);
    caption->SetRaycastTarget(false);

    // The finger is ink-dark, like the stroke it shows how to draw.
    Image* hand = UiFactory::CreateImage(scene, "TutorialHand", cardTransform, SpriteId::Circle, UiPalette::Hex(0x1E1E2A));
    hand->GetComponent<RectTransform>()->Pin(Vec2(0.5f), Vec2(84.0f));
    hand->SetRaycastTarget(false);
    hand->GetGameObject().SetActive(false);

    Animator* animator = holder->GetGameObject().AddComponent<Animator>();
    QVCore::UIAnimator* uiAnimator = holder->GetGameObject().AddComponent<QVCore::UIAnimator>();
    UiClips::AddStates(*animator, uiAnimator, {s_idle, s_tutorial, s_outro});
    animator->Play(GameScreen::ANIM_DRAWING_AREA_IDLE);
    return {cardRect, touch, caption, uiAnimator};
}

}  // namespace UiContent
