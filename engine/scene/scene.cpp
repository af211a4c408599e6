/*
 * Owns the scene's objects and drives their components through waking, starting, updating and
 * destruction. Objects built by a template are woken together once the outermost Instantiate ends;
 * enabling a component queues its Start, which runs before the next update pass. Each update phase
 * walks its own list of components. Destroy only marks and queues, and FlushDestroyQueue later
 * runs the handlers and frees the memory. Since handlers may call back into the scene at almost
 * any point, queues are moved out before they are walked and flags are set before the hooks they
 * guard.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/log.h"

namespace {
Scene* s_currentScene = nullptr;
}  // namespace

// Scenes stack: each remembers the one that was current before it and restores it when destroyed,
// so they must go in reverse order of creation.
Scene::Scene() : m_previous(s_currentScene) {
    s_currentScene = this;
    GameClock::SetCurrent(&m_clock);
}

Scene::~Scene() {
    // Comes first, so that OnDisable and OnDestroy handlers still find this scene and its clock as
    // the current ones.
    DestroyAll();
    s_currentScene = m_previous;
    GameClock::SetCurrent(m_previous ? &m_previous->m_clock : nullptr);
}

// Dereferences without a test; where no scene may exist, ask HasCurrent first.
Scene& Scene::Current() { return *s_currentScene; }
bool Scene::HasCurrent() { return s_currentScene != nullptr; }

// --- making objects ---------------------------------------------------------------------------

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    // Must stay equal to the object's position in m_objects, because DestroyObjectsNow finds the
    // owning pointer through it.
    raw->m_sceneIndex = m_objects.size();
    m_objects.push_back(std::move(object));
    m_roots.push_back(raw);
    if (m_buildDepth > 0) {
        raw->m_building = true;
        m_built.push_back(raw);
    }
    if (parent) raw->m_transform.SetParent(parent, false);
    return raw;
}

GameObject* Scene::Instantiate(std::string_view templatePath, Transform* parent) {
    const TemplateBuilder* builder = Templates::Find(templatePath);
    if (!builder) {
        Log::Error("no template is registered under \"", templatePath, "\"");
        return nullptr;
    }
    return Instantiate(*builder, parent);
}

GameObject* Scene::Instantiate(const TemplateBuilder& builder, Transform* parent) {
    // Counts nesting: a builder that instantiates another template goes 1, 2, 1, 0, and only the
    // return to 0 wakes the objects. So no Awake from EndBuild runs while part of the hierarchy is
    // still to be made.
    ++m_buildDepth;
    GameObject* root = builder(*this, parent);
    // Covers builders that did not attach their root to the requested parent.
    if (root && parent && root->m_transform.Parent() != parent) root->m_transform.SetParent(parent, false);
    if (--m_buildDepth == 0) EndBuild();
    return root;
}

void Scene::EndBuild() {
    // Moved out because a hook called below may instantiate again, which fills m_built and runs
    // its own EndBuild.
    std::vector<GameObject*> built = std::move(m_built);
    m_built.clear();
    // All flags are cleared before the first hook runs, so an Awake that reaches a later object of
    // the batch no longer finds it marked as building.
    for (GameObject* object : built) object->m_building = false;
    for (GameObject* object : built) {
        if (object->m_activeInHierarchy && !object->m_destroyPending) ActivateComponents(*object);
    }
}

// --- lifecycle of components ------------------------------------------------------------------

void Scene::RegisterHooks(Component* component, uint8_t hooks) {
    component->m_hooks = hooks;
    if (hooks & Component::HOOK_COLLISION_STAY) ++Component::s_stayListeners;
    for (int list = 0; list < Component::LIST_COUNT; ++list) {
        // Bit n of hooks stands for list n. The position is kept in m_listIndex so that
        // UnregisterHooks need not search.
        if (hooks & (1u << list)) {
            component->m_listIndex[list] = static_cast<int32_t>(m_lists[list].size());
            m_lists[list].push_back(component);
        }
    }
}

void Scene::UnregisterHooks(Component* component) {
    for (int list = 0; list < Component::LIST_COUNT; ++list) {
        const int32_t index = component->m_listIndex[list];
        if (index >= 0) {
            // Leaves a hole instead of erasing, so the other components keep their indices until
            // CompactLists closes the gaps.
            m_lists[list][static_cast<size_t>(index)] = nullptr;
            component->m_listIndex[list] = -1;
            m_listsDirty = true;
        }
    }
}

// Awake runs once in a component's life, even if the component is disabled. The conditions are
// tested after it because Awake itself may disable the component, deactivate the object or destroy
// either.
void Scene::Awaken(Component* component) {
    if (!component->m_awoken) {
        component->m_awoken = true;
        component->Awake();
    }
    if (component->m_enabled && !component->m_live && component->m_owner->m_activeInHierarchy &&
        !component->m_destroyPending) {
        EnableComponent(component);
    }
}

void Scene::EnableComponent(Component* component) {
    // Set before the hook, so that a nested Awaken from OnEnable does not enable the component a
    // second time.
    component->m_live = true;
    component->OnEnable();
    // Queued until Start has run once; later enables call only OnEnable.
    if (!component->m_started && !component->m_inStartQueue) {
        component->m_inStartQueue = true;
        m_startQueue.push_back(component);
    }
}

void Scene::DisableComponent(Component* component) {
    component->m_live = false;
    component->OnDisable();
}

void Scene::ActivateComponents(GameObject& object) {
    // Indexed, with the size read anew each turn, because a hook may add components and move the
    // vector's storage.
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        if (!object.m_activeInHierarchy) return;   // switched off again by one of its own hooks
        Component* component = object.m_components[i].get();
        if (!component->m_destroyPending) Awaken(component);
    }
}

void Scene::DeactivateComponents(GameObject& object) {
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        Component* component = object.m_components[i].get();
        if (component->m_live) DisableComponent(component);
        // Outside the test for live, since a disabled component can still have routines running.
        m_routines.StopAll(component);
    }
}

void Scene::FlushStartQueue() {
    // A Start that enables further components refills the queue; the loop goes on until those have
    // started too.
    while (!m_startQueue.empty()) {
        std::vector<Component*> queue = std::move(m_startQueue);
        m_startQueue.clear();
        for (Component* component : queue) {
            component->m_inStartQueue = false;
            // A component disabled before its turn is dropped, not lost: m_started is still false,
            // so the next EnableComponent queues it again.
            if (component->m_destroyPending || component->m_started || !component->m_live) continue;
            component->m_started = true;
            component->Start();
        }
    }
}

// --- the phases -------------------------------------------------------------------------------

void Scene::RunList(List list) {
    // Every phase flushes first, so a component gets its Start before its first update of any
    // kind. One enabled during the pass is skipped by the m_started test until a later pass.
    FlushStartQueue();
    std::vector<Component*>& components = m_lists[list];
    const size_t count = components.size();   // those added during the pass wait for the next
    for (size_t i = 0; i < count; ++i) {
        // Read by index because an update may register components and move the list's storage;
        // null entries are holes left by UnregisterHooks.
        Component* component = components[i];
        if (!component || !component->m_live || !component->m_started) continue;
        switch (list) {
            case FIXED: component->FixedUpdate(); break;
            case UPDATE: component->Update(); break;
            case LATE: component->LateUpdate(); break;
        }
    }
}

void Scene::RunFixedUpdate() { RunList(FIXED); }
void Scene::RunUpdate() { RunList(UPDATE); }
void Scene::RunLateUpdate() { RunList(LATE); }

void Scene::BroadcastApplicationPause(bool paused) {
    ForEachComponent(false, [&](Component* c) {
        // Tested at the moment of the call, as an earlier handler may have disabled this
        // component.
        if (c->m_live) c->OnApplicationPause(paused);
        return false;
    });
}

void Scene::BroadcastApplicationQuit() {
    ForEachComponent(false, [&](Component* c) {
        if (c->m_live) c->OnApplicationQuit();
        return false;
    });
}

// With a slash, the first part must name an active root and the rest is looked up below it:
// "Boss/Arm/Hand" asks the root Boss for "Arm/Hand". If several roots share the name, the next is
// tried when one has no active match. A plain name gives the earliest made active object, at any
// depth.
GameObject* Scene::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view head = nameOrPath.substr(0, slash);
        for (GameObject* root : m_roots) {
            if (root->Name() != head || !root->m_activeInHierarchy) continue;
            Transform* found = root->m_transform.Find(nameOrPath.substr(slash + 1));
            if (found && found->GetGameObject().m_activeInHierarchy) return &found->GetGameObject();
        }
        return nullptr;
    }
    for (const auto& object : m_objects) {
        if (object->m_activeInHierarchy && !object->m_destroyPending && object->Name() == nameOrPath) {
            return object.get();
        }
    }
    return nullptr;
}

// --- destruction ------------------------------------------------------------------------------

void Scene::Destroy(GameObject* object) {
    if (!object || object->m_destroyPending) return;
    // Only marks and queues: the object stays usable until the flush, and repeated calls add no
    // second entry.
    object->m_destroyPending = true;
    m_destroyQueue.push_back(object);
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    // Kept as a Ref because the object may be destroyed earlier by other means. At game time 10.0
    // a delay of 2 is due at 12.0.
    m_delayedDestroy.push_back({Ref<GameObject>(object), m_clock.Time() + delaySeconds});
}

void Scene::Destroy(Component* component) {
    if (!component || component->m_destroyPending) return;
    component->m_destroyPending = true;
    m_componentDestroyQueue.push_back(component);
}

// Delayed destructions that are due join the ordinary queue first, so they are carried out in this
// same call.
void Scene::FlushDestroyQueue() {
    if (!m_delayedDestroy.empty()) {
        const double now = m_clock.Time();
        std::vector<Delayed> keep;
        for (Delayed& d : m_delayedDestroy) {
            if (!d.object) continue;
            if (d.due <= now) {
                Destroy(d.object.Get());
            } else {
                keep.push_back(d);
            }
        }
        m_delayedDestroy = std::move(keep);
    }
    // Handlers run below may destroy more; keep going until nothing is left.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        std::vector<Component*> components = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (Component* component : components) {
            // If the owner is going as well, DestroyObjectsNow handles the component with the rest
            // of its object.
            if (!component->m_owner->m_destroyPending) DestroyComponentNow(component);
        }
        std::vector<GameObject*> objects = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        if (!objects.empty()) DestroyObjectsNow(std::move(objects));
    }
    CompactLists();
}

// The order matters: OnDestroy goes only to components that were awoken, routines are stopped
// after it to catch those it started, and the lists and the start queue let go of the pointer
// before the erase frees the component.
void Scene::DestroyComponentNow(Component* component) {
    if (component->m_live) DisableComponent(component);
    if (component->m_awoken) component->OnDestroy();
    m_routines.StopAll(component);
    UnregisterHooks(component);
    std::erase(m_startQueue, component);
    auto& list = component->m_owner->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
}

void Scene::DestroyObjectsNow(std::vector<GameObject*> objects) {
    // Gather whole subtrees, parents before children.
    std::vector<GameObject*> doomed;
    std::unordered_set<GameObject*> seen;
    // The vector grows while it is walked. Destroying A and its child B queues both, and A's turn
    // appends B again; seen drops the repeat, so each object is handled once.
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* object = objects[i];
        if (!seen.insert(object).second) continue;
        doomed.push_back(object);
        object->m_destroyPending = true;
        for (Transform* child : object->m_transform.Children()) objects.push_back(&child->GetGameObject());
    }
    // Everything doomed is disabled before the first OnDestroy, so no OnDisable here runs after a
    // neighbour has already been torn down.
    for (GameObject* object : doomed) {
        for (auto& c : object->m_components) {
            c->m_destroyPending = true;
            if (c->m_live) DisableComponent(c.get());
            m_routines.StopAll(c.get());
        }
    }
    for (GameObject* object : doomed) {
        for (size_t i = 0; i < object->m_components.size(); ++i) {
            Component* c = object->m_components[i].get();
            if (c->m_awoken) c->OnDestroy();
            m_routines.StopAll(c);   // a routine started from OnDestroy dies too
        }
    }
    std::erase_if(m_startQueue, [](Component* c) { return c->m_owner->m_destroyPending && c->m_destroyPending; });
    for (GameObject* object : doomed) {
        for (auto& c : object->m_components) UnregisterHooks(c.get());
        const Transform* parent = object->m_transform.Parent();
        // Only the top of each doomed subtree is detached, where the parent survives or there is
        // none; lower down, parent and child are freed together.
        if (!parent || !seen.contains(&parent->GetGameObject())) object->m_transform.DetachFromParent();
    }
    // Free them, keeping the survivors in the order they were made: the object list is the order
    // every search of the scene answers in (FindObjectsOfType), so it must not depend on what else
    // came and went. Were a freed slot filled by the last object, an effect that only a drawn run
    // makes and frees would reorder the soldiers' searches, and the battle with them.
    std::vector<std::unique_ptr<GameObject>> freed;
    freed.reserve(doomed.size());
    // All owners are moved out while m_sceneIndex still matches; only then are the gaps erased and
    // the rest renumbered. Removing B from A, B, C, D leaves indices 0, 2, 3, which become 0, 1,
    // 2.
    for (GameObject* object : doomed) freed.push_back(std::move(m_objects[object->m_sceneIndex]));
    std::erase(m_objects, nullptr);
    for (size_t i = 0; i < m_objects.size(); ++i) m_objects[i]->m_sceneIndex = i;
    // The memory goes last, when the object list and its indices are consistent again.
    freed.clear();
}

void Scene::CompactLists() {
    if (!m_listsDirty) return;
    for (int list = 0; list < Component::LIST_COUNT; ++list) {
        auto& components = m_lists[list];
        std::erase(components, nullptr);
        // Closing the gaps shifts the components, so each stored index is rewritten; otherwise
        // UnregisterHooks would clear another component's entry.
        for (size_t i = 0; i < components.size(); ++i) components[i]->m_listIndex[list] = static_cast<int32_t>(i);
    }
    m_listsDirty = false;
}

void Scene::DestroyAll() {
    // Queuing the roots is enough, as DestroyObjectsNow gathers everything below them.
    for (GameObject* root : std::vector<GameObject*>(m_roots)) Destroy(root);
    FlushDestroyQueue();
    m_delayedDestroy.clear();
}

// --- short forms ------------------------------------------------------------------------------

GameObject* Instantiate(std::string_view templatePath, Transform* parent) {
    // The parent's scene takes precedence over the current one, so parent and child share a scene.
    // Without a parent there must be a current scene.
    Scene& scene = parent ? parent->GetGameObject().GetScene() : Scene::Current();
    return scene.Instantiate(templatePath, parent);
}

void Destroy(GameObject* object) {
    // Goes to the object's own scene, which need not be the current one.
    if (object) object->GetScene().Destroy(object);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object) object->GetScene().Destroy(object, delaySeconds);
}

void Destroy(Component* component) {
    if (component) component->GetGameObject().GetScene().Destroy(component);
}
