// Scene: owns every GameObject and runs the component phases of the frame. Objects and components
// are made at once but destroyed only at the end of the frame (FlushDestroyQueue), after which every
// Ref to them reads as null; so code may destroy things freely from any hook or handler.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/game_clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/templates.h"

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene made most recently that still exists.
    static Scene& Current();
    static bool HasCurrent();

    GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // A fresh copy of the template registered under path, or null (with a logged error) if none is.
    GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
    GameObject* Instantiate(const TemplateBuilder& builder, Transform* parent = nullptr);

    void Destroy(GameObject* object);
    void Destroy(GameObject* object, float delaySeconds);   // game time
    void Destroy(Component* component);
    // Destroys every object now, running their OnDisable and OnDestroy (scene unload and teardown).
    void DestroyAll();

    // The first active object with this name, or with this path of names from a root ("UI/Canvas").
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    const std::vector<GameObject*>& RootObjects() const { return m_roots; }
    size_t ObjectCount() const { return m_objects.size(); }

    GameClock& Clock() { return m_clock; }
    RoutineScheduler& Routines() { return m_routines; }

    // The component phases, in the order Application::Tick calls them.
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines() { m_routines.ResumeAll(); }
    void RunLateUpdate();
    void FlushDestroyQueue();

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();
    // Runs the Start of every component waiting for it now, as the next phase would first.
    void StartPending() { FlushStartQueue(); }
    bool StartsPending() const { return !m_startQueue.empty(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    enum List { FIXED = 0, UPDATE = 1, LATE = 2 };

    void RegisterHooks(Component* component, uint8_t hooks);
    void UnregisterHooks(Component* component);
    void RunList(List list);
    void FlushStartQueue();
    void Awaken(Component* component);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    void ActivateComponents(GameObject& object);
    void DeactivateComponents(GameObject& object);
    void DestroyObjectsNow(std::vector<GameObject*> objects);
    void DestroyComponentNow(Component* component);
    void CompactLists();
    void EndBuild();
    template <class Visit> void ForEachComponent(bool includeInactive, Visit&& visit) const;

    GameClock m_clock;
    RoutineScheduler m_routines{m_clock};
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<GameObject*> m_roots;
    std::vector<Component*> m_lists[3];
    bool m_listsDirty = false;
    std::vector<Component*> m_startQueue;
    std::vector<GameObject*> m_destroyQueue;
    std::vector<Component*> m_componentDestroyQueue;
    struct Delayed {
        Ref<GameObject> object;
        double due;
    };
    std::vector<Delayed> m_delayedDestroy;
    int m_buildDepth = 0;
    std::vector<GameObject*> m_built;
    Scene* m_previous = nullptr;
};

// Short forms for gameplay code: they act on the object's own scene.
GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(GameObject* object, float delaySeconds);
void Destroy(Component* component);

template <class Visit>
void Scene::ForEachComponent(bool includeInactive, Visit&& visit) const {
    for (const auto& object : m_objects) {
        if (object->m_destroyPending || object->m_building) continue;
        if (!includeInactive && !object->m_activeInHierarchy) continue;
        for (const auto& c : object->m_components) {
            if (!c->m_destroyPending && visit(c.get())) return;
        }
    }
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachComponent(includeInactive, [&](Component* c) {
        found = ComponentCast<T>::From(c);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    ForEachComponent(includeInactive, [&](Component* c) {
        if (T* match = ComponentCast<T>::From(c)) found.push_back(match);
        return false;
    });
    return found;
}
