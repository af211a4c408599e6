// Ragdoll: the limp figure left where a soldier fell. It is pushed over backwards as it appears
// and lies there until the next stage starts, when it clears itself away.
#pragma once
#include "core/base_behaviour.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/ref.h"

class StageController;

class Ragdoll final : public QVCore::BaseBehaviour {
public:
    static constexpr float RAGDOLL_FORCE = 250.0f;

    void SetHips(RigidBody* hips) { m_hips = hips; }

    void Awake() override;
    void OnDestroy() override;

    void PushBack();
    void HandleStageStarted(StageController* stageController);

private:
    Ref<RigidBody> m_hips;
};
