// Component: a piece of behaviour on a GameObject. The scene calls the hooks below; a class is put
// on the per-frame lists (FixedUpdate, Update, LateUpdate) only for the hooks it overrides, decided
// when it is added, so components that do nothing per frame cost nothing per frame. The hooks are
// public for that reason: AddComponent<T> looks at &T::Update to see whether T overrides it.
//
// Order for one component: Awake (once, when its object is first active), OnEnable (each time it
// becomes active and enabled), Start (once, before its first FixedUpdate/Update/LateUpdate, also for
// components made mid-frame), the per-frame hooks while active and enabled, OnDisable, and OnDestroy
// when its destruction takes effect at the end of the frame.
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

    GameObject& GetGameObject() const { return *m_owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsBeingDestroyed() const { return m_destroyPending; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    enum Hook : uint8_t { HOOK_FIXED = 1, HOOK_UPDATE = 2, HOOK_LATE = 4, HOOK_COLLISION_STAY = 8 };
    static constexpr int LIST_COUNT = 3;

    GameObject* m_owner = nullptr;
    uint8_t m_hooks = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;          // OnEnable delivered and OnDisable not yet
    bool m_destroyPending = false;
    bool m_inStartQueue = false;
    int32_t m_listIndex[LIST_COUNT] = {-1, -1, -1};
    int32_t m_routineCount = 0;
    static inline int s_stayListeners = 0;

public:
    // Which per-frame hooks T overrides; used by AddComponent<T>.
    template <class T>
    static constexpr uint8_t HooksOf() {
        uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= HOOK_FIXED;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= HOOK_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= HOOK_LATE;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>) {
            hooks |= HOOK_COLLISION_STAY;
        }
        return hooks;
    }
    // How many components anywhere override OnCollisionStay. While none do, the physics world
    // need not make the events for every contact that goes on from one step to the next.
    static int CollisionStayListeners() { return s_stayListeners; }
};

#include "engine/scene/game_object.h"
