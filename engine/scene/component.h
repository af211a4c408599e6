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
#include <cstddef>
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

    // The number of its exact class, given by the AddComponent that made it (see ComponentCast).
    uint32_t ClassNumber() const { return m_classNumber; }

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
    uint32_t m_classNumber = 0;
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

// Component classes are numbered from 1, each the first time one is added.
namespace ComponentClasses {
uint32_t Register();

template <class C>
uint32_t NumberOf() {
    static const uint32_t number = Register();
    return number;
}
}  // namespace ComponentClasses

// ComponentCast<T>::From: the dynamic_cast of a component to T, asked of each class only once.
// Where a T lies within an object of class C is the same for every C, so the first cast of a C is
// kept (as the distance between the two, or as "not a T") and every later one is a look-up. The
// look-ups by type (GetComponent, FindObjectsOfType, the UI's roles) ask some millions of casts a
// battle, most of which fail, and a failing dynamic_cast walks the whole class tree.
template <class T>
class ComponentCast {
public:
    static T* From(Component* component) {
        const uint32_t number = component->ClassNumber();
        if (number >= s_offsets.size()) s_offsets.resize(number + 1, UNKNOWN);
        ptrdiff_t& offset = s_offsets[number];
        if (offset == UNKNOWN) {
            T* cast = dynamic_cast<T*>(component);
            offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component) : NOT_A_T;
        }
        return offset == NOT_A_T ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
    static const T* From(const Component* component) { return From(const_cast<Component*>(component)); }

private:
    static constexpr ptrdiff_t UNKNOWN = PTRDIFF_MIN;
    static constexpr ptrdiff_t NOT_A_T = PTRDIFF_MAX;
    static inline std::vector<ptrdiff_t> s_offsets;
};

#include "engine/scene/game_object.h"
