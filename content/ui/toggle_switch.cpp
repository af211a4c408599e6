/*
 * Builds an on/off switch from a track image, which is also the button, and a child knob, then
 * gives it four clips that recolour the track and move the knob. Clip paths are relative to the
 * track: an empty path is the track itself, "Knob" the child, so renaming that child breaks the
 * movement. No state is played and no press connected here; until a state plays, the switch has
 * the off look it is built with.
 */
#include "content/ui/toggle_switch.h"

#include "content/ui/ui_clips.h"

#include "core/ui/ui_animator.h"
#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_palette.h"
#include "toolkit/ui/pop_up_settings.h"

namespace UiContent {
namespace {

using QVUserInterface::PopUpSettings;

constexpr Vec2 TRACK_SIZE{180.0f, 96.0f};
constexpr Vec2 KNOB_SIZE{76.0f, 76.0f};
// Half the track (90) less this offset (42) and half the knob (38) leaves a margin of 10, the same
// as above and below: (96 - 76) / 2.
constexpr float KNOB_X = 42.0f;        // from the track's centre
constexpr float REST_SECONDS = 0.01f;
constexpr float SLIDE_SECONDS = 0.22f;

AnimationClipPtr Rest(const char* name, bool on) {
    auto clip = std::make_shared<AnimationClip>(name, REST_SECONDS, false);
    const Vec4 track = on ? UiPalette::AFFORDABLE : UiPalette::UNAFFORDABLE;
    clip->AddLinearTrack("", AnimProperty::Color, {{0.0f, track}});
    clip->AddLinearTrack("Knob", AnimProperty::AnchoredPosition, {{0.0f, Vec4(on ? KNOB_X : -KNOB_X, 0, 0, 0)}});
    return clip;
}

AnimationClipPtr Slide(const char* name, bool on) {
    auto clip = std::make_shared<AnimationClip>(name, SLIDE_SECONDS, false);
    const Vec4 from = on ? UiPalette::UNAFFORDABLE : UiPalette::AFFORDABLE;
    const Vec4 to = on ? UiPalette::AFFORDABLE : UiPalette::UNAFFORDABLE;
    std::vector<Curve> colour;
    // One curve per colour channel, each easing between the two rest colours.
    for (int i = 0; i < 4; ++i) colour.push_back(UiClips::EaseOut(0.0f, SLIDE_SECONDS, from[i], to[i]));
    clip->AddTrack("", AnimProperty::Color, colour);
    // The slide starts at the mirrored end: on runs from -42 to 42, off from 42 to -42, so it
    // finishes exactly in the matching rest pose.
    const float x = on ? KNOB_X : -KNOB_X;
    clip->AddTrack("Knob", AnimProperty::AnchoredPosition,
                   {UiClips::EaseOut(0.0f, SLIDE_SECONDS, -x, x), Curve::Constant(0.0f)});
    return clip;
}

}  // namespace

Button* CreateToggleSwitch(Scene& scene, std::string name, Transform* parent) {
    // The clips are made on the first call and shared by every switch, so they must not be changed
    // for one of them.
    static const AnimationClipPtr s_on = Rest(PopUpSettings::ANIM_ON, true);
    static const AnimationClipPtr s_off = Rest(PopUpSettings::ANIM_OFF, false);
    static const AnimationClipPtr s_slideOn = Slide(PopUpSettings::ANIM_SLIDEON, true);
    static const AnimationClipPtr s_slideOff = Slide(PopUpSettings::ANIM_SLIDEOFF, false);

    Image* track = UiFactory::CreateImage(scene, std::move(name), parent, SpriteId::RoundedRect, UiPalette::UNAFFORDABLE);
    track->GetComponent<RectTransform>()->SetSizeDelta(TRACK_SIZE);
    GameObject& object = track->GetGameObject();
    Button* button = object.AddComponent<Button>();
    button->SetTargetGraphic(track);

    Image* knob = UiFactory::CreateImage(scene, "Knob", &object.GetTransform(), SpriteId::Circle, UiPalette::TEXT_LIGHT);
    knob->GetComponent<RectTransform>()->Pin(Vec2(0.5f), KNOB_SIZE, Vec2(-KNOB_X, 0.0f));
    // Lets a press on the knob reach the track, which carries the button.
    knob->SetRaycastTarget(false);

    Animator* animator = object.AddComponent<Animator>();
    animator->SetTimeMode(Animator::TimeMode::Real);
    QVCore::UIAnimator* uiAnimator = object.AddComponent<QVCore::UIAnimator>();
    UiClips::AddStates(*animator, uiAnimator, {s_on, s_off, s_slideOn, s_slideOff});
    return button;
}

}  // namespace UiContent
