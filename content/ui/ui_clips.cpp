/*
 * Turns a few numbers into curves and clip tracks, and registers finished clips under their own
 * names.
 */
#include "content/ui/ui_clips.h"

#include "core/ui/ui_animator.h"
#include "engine/anim/animator.h"

namespace UiClips {

Curve EaseOut(float start, float seconds, float from, float to) {
    // Each key is time, value, slope in, slope out. Leaving at twice the average speed and
    // arriving at zero gives the quadratic: 0 to 1 over 0.5 s starts at slope 4 and is at 0.75
    // halfway. A zero span would divide by zero.
    return Curve({{start, from, 0.0f, 2.0f * (to - from) / seconds}, {start + seconds, to, 0.0f, 0.0f}});
}

void AddPulse(AnimationClip& clip, const std::string& path, float seconds, float peak) {
    const Curve pulse({{0.0f, 1.0f, 0.0f, 0.0f}, {seconds * 0.4f, peak, 0.0f, 0.0f}, {seconds, 1.0f, 0.0f, 0.0f}});
    clip.AddTrack(path, AnimProperty::LocalScale, {pulse, pulse, Curve::Constant(1.0f)});
}

void AddStates(Animator& animator, QVCore::UIAnimator* uiAnimator, const std::vector<AnimationClipPtr>& clips) {
    for (const AnimationClipPtr& clip : clips) {
        animator.AddState(clip->Name(), clip);
        // The UIAnimator is optional; the animator gets its states either way.
        if (uiAnimator) uiAnimator->AddState(clip->Name());
    }
}

}  // namespace UiClips
