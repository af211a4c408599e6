// UIAnimator: plays the authored states of the Animator on its object by name and runs a
// completion once the state has played to its end. Screens and pop-ups wait on that completion
// to close or to start a battle, so a state that cannot play (not listed, not on the animator,
// the object switched off) never leaves them waiting: the error is logged, naming the object and
// the state, and the completion runs at once.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_behaviour.h"
#include "engine/base/signal.h"

class Animator;

namespace QVCore {

class UIAnimator final : public BaseBehaviour {
public:
    using Completion = std::function<void()>;

    struct UIAnimState {
        std::string animationName;
    };

    void Awake() override;
    void OnDestroy() override;

    // Lists a state of the animator as one this component plays.
    void AddState(const std::string& animationName);
    bool HasAnimationStateWithName(std::string_view animationName) const;

    // Every game call passes startTime 0, no playing-check and no cross-fade.
    void PlayAnimation(std::string_view animationName, Completion onFinished = nullptr, float startTime = 0.0f,
                       bool checkIsPlayingFirst = false, float crossFade = 0.0f, int layer = 0);
    std::string GetCurrentAnim() const;   // the state layer 0 plays, "" for none
    void SetAnimatorSpeed(float speed);
    void StopAnimator();   // the pending completion is dropped with the animation

    bool Started() const { return m_started; }
    bool Finished() const { return m_finished; }

private:
    Animator* Controller();
    void OnStateFinished(int layer, const std::string& state);
    void Complete();

    std::vector<UIAnimState> m_states;
    Ref<Animator> m_animator;
    Signal<int, const std::string&>::Token m_finishedToken = 0;
    std::string m_incomingState;
    int m_incomingLayer = 0;
    Completion m_onFinished;
    bool m_started = false;
    bool m_finished = false;
};

}  // namespace QVCore
