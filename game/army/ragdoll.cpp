#include "game/army/ragdoll.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/flow/gameplay_events.h"

void Ragdoll::Awake() { GameplayEvents::StageStartedEvent.Subscribe<&Ragdoll::HandleStageStarted>(this); }

void Ragdoll::OnDestroy() {
    GameplayEvents::StageStartedEvent.Unsubscribe<&Ragdoll::HandleStageStarted>(this);
    BaseBehaviour::OnDestroy();
}

void Ragdoll::PushBack() {
    if (m_hips) m_hips->AddForce(-GetTransform().Forward() * RAGDOLL_FORCE, ForceMode::Impulse);
}

void Ragdoll::HandleStageStarted(StageController*) { Destroy(&GetGameObject()); }
