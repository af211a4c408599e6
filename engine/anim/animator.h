// Animator: plays named states (each a clip) on layers. Each layer plays one state at a time and
// can cross-fade from the one before over a duration; layers above the first blend over it by
// their weight. Speed scales every layer. Clip events call methods by name (AnimationEvents) once
// per pass of the clip, only for the moments a frame's advance actually passes (a state started
// past an event skips it). StateFinished is sent once per Play, when the state first reaches the
// end of its clip (looping states too, at the end of their first pass).
//
// The animator advances after Update and before LateUpdate, in the routine step of the frame, as
// gameplay code expects: what Update writes to an animated property is overwritten, what
// LateUpdate writes wins. It follows game time, or real time for UI that runs while paused.
#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_pose.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

class Animator final : public Component {
public:
    static constexpr int MAX_EVENT_PASSES = 4;   // passes of one looping clip a single frame may fire

    enum class TimeMode { Game, Real };

    void OnEnable() override;
    void OnDisable() override;

    // A state name is unique in the animator; adding a name again replaces its clip.
    void AddState(const std::string& name, AnimationClipPtr clip, int layer = 0, float speed = 1.0f);
    bool HasState(std::string_view name) const;
    int LayerCount() const { return static_cast<int>(m_layers.size()); }
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);   // layer 0 always counts fully

    // layer -1 plays on the state's own layer; normalizedTime is the start, 0 to 1 of the clip.
    // An unknown state is logged and changes nothing (returns false).
    bool Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    bool CrossFade(std::string_view state, float durationSeconds, int layer = -1, float normalizedTime = 0.0f);
    void Stop();   // every layer stops; the pose stays as it was

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    TimeMode GetTimeMode() const { return m_timeMode; }
    void SetTimeMode(TimeMode mode) { m_timeMode = mode; }

    std::string CurrentStateName(int layer = 0) const;   // "" when the layer plays nothing
    float NormalizedTime(int layer = 0) const;           // passes so far: 2.5 is half-way through the third
    bool IsInTransition(int layer = 0) const;
    float TransitionProgress(int layer = 0) const;       // weight of the incoming state, 1 when settled

    Signal<int, const std::string&>& StateFinished() { return m_finished; }

    // One step of the given seconds: advance, write the pose, then send events and finishes.
    // The frame calls it; tests may too.
    void Advance(float seconds);

private:
    struct State {
        std::string name;
        AnimationClipPtr clip;
        int layer = 0;
        float speed = 1.0f;
        // The object each track animates (null: none has its path), as the animator's part of
        // the hierarchy was at targetsSeen (its HierarchyChangeBelow); found again by path only
        // after that part changed. Soldiers come and go all battle; their paths stay found.
        mutable std::vector<GameObject*> targets;
        mutable uint32_t targetsSeen = 0;
        mutable bool targetsDistinct = false;   // no two tracks animate one property of one object
        // The targetsSeen for which the defaults of all the targets were noted: they stay noted
        // while those objects live, and none dies without a change of the hierarchy below.
        mutable uint32_t defaultsNoted = 0;
    };
    struct Playing {
        const State* state = nullptr;
        float time = 0.0f;        // seconds since the clip's start, not wrapped
        bool fresh = true;        // an event at the start time still fires
        bool finishedSent = false;
    };
    struct Layer {
        float weight = 1.0f;
        Playing current;
        Playing previous;         // fading out while fadeDuration > 0
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };
    struct Pending {
        int layer;
        std::string state;
        const AnimationEvent* event;   // null: the state finished
    };

    Routine Run();
    const State* FindState(std::string_view name) const;
    Layer& LayerAt(int index);
    bool EnterState(std::string_view name, int layer, float normalizedTime, float fade);
    void Step(Layer& layer, int index, float seconds, std::vector<Pending>& pending);
    void ApplyPose();
    void SampleInto(const Playing& playing, AnimationPose& into);   // into holds that state's pose alone
    GameObject* Resolve(const std::string& path);
    const std::vector<GameObject*>& TargetsOf(const State& state);
    Vec4 DefaultOf(GameObject& object, AnimProperty property);

    std::deque<State> m_states;   // a deque: Playing points at states, and adding must not move them
    std::vector<Layer> m_layers{Layer{}};
    float m_speed = 1.0f;
    TimeMode m_timeMode = TimeMode::Game;
    RoutineHandle m_routine;
    Signal<int, const std::string&> m_finished;
    AnimationPose m_pose, m_layerPose, m_fromPose;
    // What each animated property was before this animator first wrote it: where a property
    // returns to when no playing state animates it any more.
    struct Default {
        Ref<GameObject> object;
        AnimProperty property;
        Vec4 value;
    };
    std::vector<Default> m_defaults;
    AnimationPose m_written;   // what the last pose wrote, to restore what no state animates any more
};
