#include "core/ui/pop_up_card.h"

#include "core/ui/pop_up_base.h"
#include "core/ui/ui_animator.h"
#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"

namespace QVCore {
namespace {

constexpr int SORTING_ORDER = 100;        // over every screen
constexpr float BACKDROP_ALPHA = 0.6f;
constexpr float BACKDROP_BLEED = 80.0f;   // canvas units past each screen edge
constexpr float INTRO_SECONDS = 0.3f;
constexpr float OUTRO_SECONDS = 0.25f;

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

PopUpCard BuildPopUpCard(Scene& scene, Transform* parent, std::string name, Vec2 cardSize) {
    Canvas* canvas = UiFactory::CreateCanvas(scene, std::move(name), parent, SORTING_ORDER);
    GameObject& root = canvas->GetGameObject();
    Transform* rootTransform = &root.GetTransform();

    // A stretched plain sprite blurs at the screen's edges; a sliced panel keeps them crisp, with
    // its rounded corners pushed off the screen.
    Image* backdrop = UiFactory::CreateImage(scene, "Backdrop", rootTransform, SpriteId::RoundedRect,
                                             Vec4(Vec3(UiPalette::PANEL_SHADOW), BACKDROP_ALPHA));
    backdrop->GetComponent<RectTransform>()->Stretch(-BACKDROP_BLEED, -BACKDROP_BLEED, -BACKDROP_BLEED, -BACKDROP_BLEED);

    Image* card = UiFactory::CreateImage(scene, "Card", rootTransform, SpriteId::RoundedRect, UiPalette::CARD);
    card->GetComponent<RectTransform>()->Pin(Vec2(0.5f), cardSize);

    // The states find Backdrop and Card by name when they play, so the card may be filled later.
    Animator* animator = root.AddComponent<Animator>();
    animator->SetTimeMode(Animator::TimeMode::Real);   // a pop-up still moves while the game is paused
    animator->AddState(PopUpBase::ANIM_INTRO, IntroClip());
    animator->AddState(PopUpBase::ANIM_OUTRO, OutroClip());
    UIAnimator* uiAnimator = root.AddComponent<UIAnimator>();
    uiAnimator->AddState(PopUpBase::ANIM_INTRO);
    uiAnimator->AddState(PopUpBase::ANIM_OUTRO);
    return {&root, &card->GetTransform()};
}

}  // namespace QVCore
