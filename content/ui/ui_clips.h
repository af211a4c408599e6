// UiClips: the small building blocks of our UI animations, so every screen moves the same way:
// eased spans, a rest pose, and the squash of a pressed or pulsing element.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/base/curve.h"

class Animator;

namespace QVCore {
class UIAnimator;
}

namespace UiClips {

constexpr float ENTER_SECONDS = 0.35f;
constexpr float LEAVE_SECONDS = 0.28f;

// A quadratic ease-out from `from` to `to` over the span, held before and after.
Curve EaseOut(float start, float seconds, float from, float to);
// Scale 1 -> peak -> 1 over the clip, on x and y.
void AddPulse(AnimationClip& clip, const std::string& path, float seconds, float peak);
// Adds the clips as states of both the animator and the UIAnimator.
void AddStates(Animator& animator, QVCore::UIAnimator* uiAnimator, const std::vector<AnimationClipPtr>& clips);

}  // namespace UiClips
