// Pattern: plays the PatternMovements of its object one after another, in component order,
// forwards, backwards, or ping-pong (0, 1, 2, 2, 1, 0, 0, 1, ...: the end movements play twice at
// a turn, once each way). The time one movement overran by is carried into the next (which then
// waits for the next frame to advance, having had this frame's time already), and a time offset
// longer than a movement skips it, so a pattern keeps time however the frames fall.
//
// Movements of no duration are stepped over; a pattern with no movement of any duration is
// refused with a logged error naming the object, since it would step round for ever.
#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/gameplay/pattern_movement.h"

namespace QVGameplay {

class Pattern final : public Component {
public:
    struct Def {
        bool backWards = false;
        float speedMultiplier = 1.0f;
        float timeOffset = 0.0f;
        bool pingpong = false;
        bool playOnStart = true;
    };

    Pattern() : Pattern(Def()) {}
    explicit Pattern(const Def& def)
        : m_backWards(def.backWards),
          m_speedMultiplier(def.speedMultiplier),
          m_timeOffset(def.timeOffset),
          m_pingpong(def.pingpong),
          m_playOnStart(def.playOnStart) {}

    void Awake() override;
    void Start() override;

    void PlayPattern() { PlayNext(); }
    void PlayNext();
    void StopPattern();   // stops the current movement where it is
    int Current() const { return m_current; }

private:
    void PlayNext(bool chained);
    void StepIndex();
    bool HasPlayableMovement() const;
    static bool HasDuration(const PatternMovement* movement);

    std::vector<Ref<PatternMovement>> m_movements;
    int m_current = -1;
    bool m_backWards;
    float m_speedMultiplier;
    float m_timeOffset;
    bool m_pingpong;
    bool m_playOnStart;
};

}  // namespace QVGameplay
