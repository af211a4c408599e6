#include "game/army/ragdoll.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "game/flow/gameplay_events.h"

void Ragdoll::Awake() {
    GameplayEvents::StageStartedEvent.Subscribe<&Ragdoll::HandleStageStarted>(this);
    if (m_isBoss) SetAllKinematic(true);
}

void Ragdoll::Start() {
    if (m_isBoss || !m_hips) return;
    m_standingHeight = m_hips->GetTransform().Position().y;
    for (RigidBody* body : GetGameObject().GetComponentsInChildren<RigidBody>()) m_parts.emplace_back(body);
    StartRoutine(FreezeOnceSettled());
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

Routine Ragdoll::FreezeOnceSettled() {
    co_await Seconds(FALL_TIME);
    float still = 0.0f;
    while (still < REST_TIME && !LyingDown()) {
        co_await Seconds(REST_CHECK_STEP);
        still = AtRest() ? still + REST_CHECK_STEP : 0.0f;
    }
    Freeze();
}

// The parts it began to fall with that are still there, as GetComponentsInChildren would find them
// (nothing adds a body to a fallen figure), without walking the figure every look.
bool Ragdoll::AtRest() const {
    for (const Ref<RigidBody>& part : m_parts) {
        const RigidBody* body = part.Get();
        if (!body || body->IsBeingDestroyed() || !body->GetGameObject().ActiveInHierarchy()) continue;
        if (body->IsSleeping()) continue;
        if (glm::length(body->Velocity()) > REST_SPEED || glm::length(body->AngularVelocity()) > REST_SPIN) return false;
    }
    return true;
}

bool Ragdoll::LyingDown() const { return m_hips && m_hips->GetTransform().Position().y < m_standingHeight - LYING_DROP; }

// The joints go first and the bodies last, so that no part is rebuilt on its way out.
void Ragdoll::Freeze() {
    GameObject& figure = GetGameObject();
    for (Joint* joint : figure.GetComponentsInChildren<Joint>()) joint->SetEnabled(false);
    for (Collider* collider : figure.GetComponentsInChildren<Collider>()) collider->SetEnabled(false);
    for (RigidBody* body : figure.GetComponentsInChildren<RigidBody>()) body->SetEnabled(false);
    m_frozen = true;
}
