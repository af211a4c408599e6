/*
 * Turns changes of a component's own state into calls on the scene and its routine scheduler.
 * Apart from registration, these methods reach the scene through the owner, so they need a
 * component already attached to an object.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"

uint32_t ComponentClasses::Register() {
    static uint32_t s_count = 0;
    // Counting from 1 leaves 0 for components that have not been given a number.
    return ++s_count;
}

Component::~Component() {
    if (m_hooks & HOOK_COLLISION_STAY) --s_stayListeners;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    Scene& scene = m_owner->GetScene();
    if (enabled) {
        // Before Awake, or on an inactive object, only the flag changes. Disabling acts only on a
        // live component, so OnDisable never comes without an earlier OnEnable.
        if (m_awoken && m_owner->ActiveInHierarchy() && !m_destroyPending) scene.EnableComponent(this);
    } else if (m_live) {
        scene.DisableComponent(this);
    }
}

bool Component::IsActiveAndEnabled() const { return m_enabled && m_owner->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's activity counts here: a disabled component on an active object can still
    // start routines.
    if (!m_owner->ActiveInHierarchy() || m_destroyPending) {
        Log::Error("a routine of \"", m_owner->Name(), "\" cannot start: the object is inactive or being destroyed");
        return {};
    }
    return m_owner->GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { m_owner->GetScene().Routines().Stop(handle); }

void Component::StopAllRoutines() { m_owner->GetScene().Routines().StopAll(this); }
