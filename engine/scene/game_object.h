// GameObject: a named thing in the scene with a tag, a layer (0-31), an active flag, a Transform
// and an ordered list of components. Only a Scene makes them (CreateGameObject, Instantiate) and
// only Destroy removes them, at the end of the frame. An object is active in the hierarchy when it
// and all its ancestors are active; only then do its components run.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) {
        m_name = std::move(name);
        if (Transform* parent = m_transform.Parent()) parent->NoteHierarchyChange();
    }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string_view tag);               // an unregistered tag is refused, logged
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);                         // 0-31; others are refused, logged
    void SetLayerRecursively(int layer);
    // Bumped by every layer change of any object: lets a mirror of the layers skip its refresh.
    static uint64_t LayerChangeCount() { return s_layerChangeCount; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return m_destroyPending; }

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    Scene& GetScene() const { return *m_scene; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        component->m_classNumber = ComponentClasses::NumberOf<T>();
        Attach(std::move(component), Component::HooksOf<T>());
        return raw;
    }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component, uint8_t hooks);
    void RefreshActiveInHierarchy();
    void Activate();
    void Deactivate();

    template <class T, class Visit>
    static bool VisitDown(const GameObject& object, bool includeInactive, Visit&& visit);

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    static inline uint64_t s_layerChangeCount = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyPending = false;
    bool m_building = false;       // made inside an Instantiate that has not finished yet
    size_t m_sceneIndex = 0;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

// --- look-ups ---------------------------------------------------------------------------------

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (c->IsBeingDestroyed()) continue;
        if (T* match = ComponentCast<T>::From(c.get())) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : m_components) {
        if (c->IsBeingDestroyed()) continue;
        if (T* match = ComponentCast<T>::From(c.get())) found.push_back(match);
    }
    return found;
}

// Depth-first over the object and its descendants in sibling order; visit returns true to stop.
template <class T, class Visit>
bool GameObject::VisitDown(const GameObject& object, bool includeInactive, Visit&& visit) {
    if (!includeInactive && !object.m_activeInHierarchy) return false;
    for (const auto& c : object.m_components) {
        if (c->IsBeingDestroyed()) continue;
        if (T* match = ComponentCast<T>::From(c.get())) {
            if (visit(match)) return true;
        }
    }
    for (Transform* child : object.m_transform.Children()) {
        if (VisitDown<T>(child->GetGameObject(), includeInactive, visit)) return true;
    }
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDown<T>(*this, includeInactive, [&](T* match) {
        found = match;
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitDown<T>(*this, includeInactive, [&](T* match) {
        found.push_back(match);
        return false;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &m_transform; t; t = t->Parent()) {
        const GameObject& object = t->GetGameObject();
        if (!includeInactive && !object.m_activeInHierarchy) continue;
        if (T* match = object.GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return m_owner->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_owner->GetComponentInParent<T>(includeInactive);
}

inline Transform& Component::GetTransform() const { return m_owner->GetTransform(); }
