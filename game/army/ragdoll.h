// Ragdoll: the limp figure left where a soldier fell, and the castle's boss. Its parts are rigid
// bodies tied by joints; forces go to the hips and the joints drag the rest along. A fallen
// soldier's figure is cleared away when the next stage starts (a restarted stage too); the boss
// stays with its castle, held still (kinematic) until the castle launches it.
//
// The dead would otherwise cost the physics step more with every death: a fallen figure is fully
// simulated for its fall, then frozen where it lies as soon as it lies down (or, propped up on
// something, once it has come to rest): its joints, colliders and bodies leave the physics world
// and only its look stays (one falling later passes through it), so clearing it at the next stage
// costs the physics nothing either. A figure the living keep shoving is not kept awake for it: in
// a crowded melee the jostled dead were most of the physics step.
#pragma once
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

class StageController;

class Ragdoll final : public Component {
public:
    static constexpr float RAGDOLL_FORCE = 250.0f;          // impulse of the push where a soldier fell
    static constexpr float RAGDOLL_LAUNCH_FORCE = 100.0f;   // impulse of the boss's launch

    static constexpr float FALL_TIME = 2.0f;         // always fully simulated, however still it looks
    static constexpr float REST_CHECK_STEP = 0.25f;  // seconds between looks at whether it is at rest
    static constexpr float REST_TIME = 0.5f;         // still for this long: at rest
    static constexpr float REST_SPEED = 0.25f;       // m/s, every part
    static constexpr float REST_SPIN = 1.0f;         // rad/s, every part
    static constexpr float LYING_DROP = 0.2f;        // hips this far below where they stood: lying down

    Ragdoll(RigidBody* hips, bool isBoss) : m_hips(hips), m_isBoss(isBoss) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetAllKinematic(bool isKinematic);
    void PushBack();
    void Launch(const Vec3& launchDir);

    bool IsBoss() const { return m_isBoss; }
    bool IsFrozen() const { return m_frozen; }
    RigidBody* Hips() const { return m_hips.Get(); }

private:
    void HandleStageStarted(StageController* stageController);
    Routine FreezeOnceSettled();
    bool AtRest() const;
    bool LyingDown() const;
    void Freeze();

    Ref<RigidBody> m_hips;
    std::vector<Ref<RigidBody>> m_parts;   // the figure's bodies as it began to fall, for the looks at rest
    bool m_isBoss;
    bool m_frozen = false;
    float m_standingHeight = 0.0f;   // of the hips as it began to fall
};
