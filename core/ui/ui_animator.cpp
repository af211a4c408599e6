/*
 * Plays named Animator states and tells the caller when the requested one ends. PlayAnimation
 * records the state, layer and completion, then starts the Animator; the Animator's finish signal
 * comes back through OnStateFinished, which lets only the awaited state through to Complete. One
 * completion is held at a time, so a new play replaces a pending one, which then never runs.
 */
#include "core/ui/ui_animator.h"

#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"

namespace QVCore {

void UIAnimator::Awake() { Controller(); }

void UIAnimator::OnDestroy() {
    if (Animator* animator = m_animator.Get()) animator->StateFinished().Disconnect(m_finishedToken);
    BaseBehaviour::OnDestroy();
}

Animator* UIAnimator::Controller() {
    // The signal is connected only when an Animator is newly found; later calls return the stored
    // one, so a finish is not heard twice.
    if (Animator* animator = m_animator.Get()) return animator;
    Animator* animator = GetComponent<Animator>();
    if (!animator) return nullptr;
    m_animator = animator;
    m_finishedToken = animator->StateFinished().Connect(
        [this](int layer, const std::string& state) { OnStateFinished(layer, state); });
    return animator;
}

void UIAnimator::AddState(const std::string& animationName) {
    if (!HasAnimationStateWithName(animationName)) m_states.push_back({animationName});
}

bool UIAnimator::HasAnimationStateWithName(std::string_view animationName) const {
    for (const UIAnimState& state : m_states) {
        if (state.animationName == animationName) return true;
    }
    return false;
}

void UIAnimator::PlayAnimation(std::string_view animationName, Completion onFinished, float startTime,
                               bool checkIsPlayingFirst, float crossFade, int layer) {
    Animator* animator = Controller();
    const auto fail = [&](const char* why) {
        Log::Error("UIAnimator on \"", GetGameObject().Name(), "\": cannot play \"", animationName, "\": ", why,
                   "; its completion runs now");
        // Running it even on failure keeps callers moving: a pop-up whose outro cannot play still
        // reaches Finish.
        if (onFinished) onFinished();
    };
    if (!animator) return fail("the object has no Animator");
    if (!animator->IsActiveAndEnabled()) return fail("the Animator is switched off or its object is inactive");
    if (checkIsPlayingFirst && animator->CurrentStateName(0) == animationName) return;
    if (!HasAnimationStateWithName(animationName)) return fail("no such state is listed");
    if (!animator->HasState(animationName)) return fail("the Animator has no such state");

    // This state is set before the Animator starts, so a finish signalled during that call is
    // already recognised.
    m_onFinished = std::move(onFinished);
    m_incomingState = std::string(animationName);
    m_incomingLayer = layer;
    m_started = true;
    m_finished = false;
    if (crossFade > 0.0f) {
        animator->CrossFade(animationName, crossFade, layer, startTime);
    } else {
        animator->Play(animationName, layer, startTime);
    }
}

void UIAnimator::OnStateFinished(int layer, const std::string& state) {
    // Example: Close during the intro makes Outro the awaited state, so a late finish of Intro
    // does not remove the pop-up.
    if (m_finished || layer != m_incomingLayer || state != m_incomingState) return;
    Complete();
}

void UIAnimator::Complete() {
    m_finished = true;
    // Taken out first: the completion may play another state, which stores a new one.
    Completion completion = std::move(m_onFinished);
    m_onFinished = nullptr;
    if (completion) completion();
}

std::string UIAnimator::GetCurrentAnim() const {
    const Animator* animator = m_animator.Get();
    return animator ? animator->CurrentStateName(0) : "";
}

void UIAnimator::SetAnimatorSpeed(float speed) {
    if (Animator* animator = Controller()) animator->SetSpeed(speed);
}

void UIAnimator::StopAnimator() {
    if (Animator* animator = Controller()) animator->Stop();
    // Stopping drops the completion without running it, and clearing the name keeps a later finish
    // of the stopped state from matching.
    m_onFinished = nullptr;
    m_incomingState.clear();
}

}  // namespace QVCore
