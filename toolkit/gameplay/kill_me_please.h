// KillMePlease: destroys its own object after a time, for throw-away things such as effects. It
// starts counting when it wakes, or, when told not to, from the frame it first runs.
#pragma once
#include "engine/scene/component.h"

namespace QVGameplay {

class KillMePlease final : public Component {
public:
    explicit KillMePlease(float killTime = 0.0f, bool onAwake = true) : m_onAwake(onAwake), m_killTime(killTime) {}

    void Awake() override;
    void Start() override;

private:
    bool m_onAwake;
    float m_killTime;   // seconds of game time
};

}  // namespace QVGameplay
