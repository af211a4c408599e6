// The information pop-up's look: a dimmed backdrop that takes every press, and over it a centred
// white card with rounded corners holding the caption, the body and one wide continue button. It
// rises and grows in with a short ease-out and shrinks away the same way.
#include "core/ui/pop_up_info.h"
#include "core/ui/ui_animator.h"
#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"

namespace QVCore {
namespace {

constexpr int SORTING_ORDER = 100;        // over every screen
constexpr float BACKDROP_ALPHA = 0.6f;
constexpr float BACKDROP_BLEED = 80.0f;   // canvas units past each screen edge
constexpr float INTRO_SECONDS = 0.3f;
constexpr float OUTRO_SECONDS = 0.25f;
constexpr Vec2 CARD_SIZE{900.0f, 680.0f};

// Quadratic ease-out as a Hermite span: full speed at the start, at rest at the end.
Curve EaseOut(float seconds, float from, float to) {
    return Curve({{0.0f, from, 0.0f, 2.0f * (to - from) / seconds}, {seconds, to, 0.0f, 0.0f}});
}

AnimationClipPtr IntroClip() {
    static const AnimationClipPtr s_clip = [] {
        auto clip = std::make_shared<AnimationClip>(PopUpBase::ANIM_INTRO, INTRO_SECONDS, false);
        clip->AddTrack("Backdrop", AnimProperty::Alpha, {EaseOut(INTRO_SECONDS, 0.0f, BACKDROP_ALPHA)});
        const Curve grow = EaseOut(INTRO_SECONDS, 0.8f, 1.0f);
        clip->AddTrack("Card", AnimProperty::LocalScale, {grow, grow, Curve::Constant(1.0f)});
        clip->AddTrack("Card", AnimProperty::AnchoredPosition, {Curve::Constant(0.0f), EaseOut(INTRO_SECONDS, -120.0f, 0.0f)});
        return AnimationClipPtr(clip);
    }();
    return s_clip;
}

AnimationClipPtr OutroClip() {
    static const AnimationClipPtr s_clip = [] {
        auto clip = std::make_shared<AnimationClip>(PopUpBase::ANIM_OUTRO, OUTRO_SECONDS, false);
        clip->AddTrack("Backdrop", AnimProperty::Alpha, {EaseOut(OUTRO_SECONDS, BACKDROP_ALPHA, 0.0f)});
        const Curve shrink = EaseOut(OUTRO_SECONDS, 1.0f, 0.0f);
        clip->AddTrack("Card", AnimProperty::LocalScale, {shrink, shrink, Curve::Constant(1.0f)});
        return AnimationClipPtr(clip);
    }();
    return s_clip;
}

}  // namespace

GameObject* PopUpInfo::BuildPopUpInfo(Scene& scene, Transform* parent) {
    Canvas* canvas = UiFactory::CreateCanvas(scene, "PopUpInfo", parent, SORTING_ORDER);
    GameObject& root = canvas->GetGameObject();
    Transform* rootTransform = &root.GetTransform();

    // A stretched plain sprite blurs at the screen's edges; a sliced panel keeps them crisp, with
    // its rounded corners pushed off the screen.
    Image* backdrop = UiFactory::CreateImage(scene, "Backdrop", rootTransform, SpriteId::RoundedRect,
                                             Vec4(Vec3(UiPalette::PANEL_SHADOW), BACKDROP_ALPHA));
    backdrop->GetComponent<RectTransform>()->Stretch(-BACKDROP_BLEED, -BACKDROP_BLEED, -BACKDROP_BLEED, -BACKDROP_BLEED);

    Image* card = UiFactory::CreateImage(scene, "Card", rootTransform, SpriteId::RoundedRect, UiPalette::PANEL);
    card->GetComponent<RectTransform>()->Pin(Vec2(0.5f), CARD_SIZE);
    Transform* cardTransform = &card->GetTransform();

    Text* caption = UiFactory::CreateText(scene, "Caption", cardTransform, DEFAULT_CAPTION, FontStyle::Bold,
                                          UiPalette::LEVEL_CAPTION_SIZE, UiPalette::TEXT_DARK);
    caption->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 1.0f), Vec2(820.0f, 110.0f), Vec2(0.0f, -50.0f));
    caption->SetRaycastTarget(false);

    Text* body = UiFactory::CreateText(scene, "Body", cardTransform, DEFAULT_BODY, FontStyle::Regular,
                                       UiPalette::BUTTON_COST_SIZE, UiPalette::TEXT_DARK);
    body->GetComponent<RectTransform>()->Pin(Vec2(0.5f), Vec2(780.0f, 260.0f), Vec2(0.0f, 30.0f));
    body->SetWrap(true);
    body->SetRaycastTarget(false);

    Button* button = UiFactory::CreateButton(scene, CONTINUE_BUTTON, cardTransform, "CONTINUE", UiPalette::AFFORDABLE);
    button->GetComponent<RectTransform>()->Pin(Vec2(0.5f, 0.0f), Vec2(760.0f, 140.0f), Vec2(0.0f, 60.0f));

    Animator* animator = root.AddComponent<Animator>();
    animator->SetTimeMode(Animator::TimeMode::Real);   // a pop-up still moves while the game is paused
    animator->AddState(ANIM_INTRO, IntroClip());
    animator->AddState(ANIM_OUTRO, OutroClip());
    UIAnimator* uiAnimator = root.AddComponent<UIAnimator>();
    uiAnimator->AddState(ANIM_INTRO);
    uiAnimator->AddState(ANIM_OUTRO);
    root.AddComponent<PopUpInfo>();
    return &root;
}

}  // namespace QVCore
