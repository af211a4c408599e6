#include "game/army/ragdoll.h"

#include "engine/anim/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "game/flow/gameplay_events.h"

void Ragdoll::Awake() {
    GameplayEvents::StageStartedEvent.Subscribe<&Ragdoll::HandleStageStarted>(this);
    if (m_isBoss) SetAllKinematic(true);
}

void Ragdoll::OnDestroy() {
    GameplayEvents::StageStartedEvent.Unsubscribe<&Ragdoll::HandleStageStarted>(this);
}

void Ragdoll::HandleStageStarted(StageController*) {
    if (!m_isBoss) Destroy(&GetGameObject());
}

void Ragdoll::SetAllKinematic(bool isKinematic) {
    for (RigidBody* body : GetGameObject().GetComponentsInChildren<RigidBody>()) body->SetKinematic(isKinematic);
}

void Ragdoll::PushBack() {
    if (m_hips) m_hips->AddForce(-GetTransform().Forward() * RAGDOLL_FORCE, ForceMode::Impulse);
}

void Ragdoll::Launch(const Vec3& launchDir) {
    // The boss stands posed by its animator; once launched, physics alone must move its parts.
    if (Animator* animator = GetComponent<Animator>()) {
        animator->SetEnabled(false);
        Destroy(animator);
    }
    SetAllKinematic(false);
    if (m_hips) m_hips->AddForce(launchDir * RAGDOLL_LAUNCH_FORCE, ForceMode::Impulse);
}
