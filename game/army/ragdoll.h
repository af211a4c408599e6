// Ragdoll: the limp figure left where a soldier fell, and the castle's boss. Its parts are rigid
// bodies tied by joints; forces go to the hips and the joints drag the rest along. A fallen
// soldier's figure is cleared away when the next stage starts (a restarted stage too); the boss
// stays with its castle, held still (kinematic) until the castle launches it.
#pragma once
#include "engine/base/math.h"
#include "engine/scene/component.h"

class RigidBody;
class StageController;

class Ragdoll final : public Component {
public:
    static constexpr float RAGDOLL_FORCE = 250.0f;          // impulse of the push where a soldier fell
    static constexpr float RAGDOLL_LAUNCH_FORCE = 100.0f;   // impulse of the boss's launch

    Ragdoll(RigidBody* hips, bool isBoss) : m_hips(hips), m_isBoss(isBoss) {}

    void Awake() override;
    void OnDestroy() override;

    void SetAllKinematic(bool isKinematic);
    void PushBack();
    void Launch(const Vec3& launchDir);

    bool IsBoss() const { return m_isBoss; }
    RigidBody* Hips() const { return m_hips.Get(); }

private:
    void HandleStageStarted(StageController* stageController);

    Ref<RigidBody> m_hips;
    bool m_isBoss;
};
