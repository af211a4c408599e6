/*
 * Owns an object's components and spreads activity down the transform tree. Attach and SetActive
 * lead to the scene, which runs the lifecycle hooks; while the object is being built those calls
 * are held back. An object is active only if its own switch is on and its parent is active, and
 * that result is cached so that a change visits only the branches it affects.
 */
#include "engine/scene/game_object.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/tags_layers.h"

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string_view tag) {
    if (!Tags::IsRegistered(tag)) {
        Log::Error("tag \"", tag, "\" is not registered (object \"", m_name, "\")");
        return;
    }
    m_tag = std::string(tag);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::COUNT) {
        Log::Error("layer ", layer, " is outside 0-31 (object \"", m_name, "\")");
        return;
    }
    m_layer = layer;
    // Counts every accepted call, even one that sets the same layer again; a recursive change adds
    // one per object.
    ++s_layerChangeCount;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : m_transform.Children()) child->GetGameObject().SetLayerRecursively(layer);
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t hooks) {
    Component* raw = component.get();
    // The owner must be set before the scene sees the component, since hooks such as Awake may ask
    // for it at once.
    raw->m_owner = this;
    m_components.push_back(std::move(component));
    m_scene->RegisterHooks(raw, hooks);
    if (!m_building && m_activeInHierarchy && !m_destroyPending) m_scene->Awaken(raw);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform.Parent();
    const bool now = m_activeSelf && (!parent || parent->GetGameObject().m_activeInHierarchy);
    // An unchanged result ends the walk. Switching on a child under an inactive parent stops here,
    // and the child comes on later, when the parent does.
    if (now == m_activeInHierarchy) return;
    // Stored before any hook runs, so callbacks and the children's own refresh see the new state.
    m_activeInHierarchy = now;
    if (now) {
        Activate();
    } else {
        Deactivate();
    }
}

void GameObject::Activate() {
    if (!m_building && !m_destroyPending) m_scene->ActivateComponents(*this);
    // A component's OnEnable may have switched the object off again; then the children stay off.
    if (!m_activeInHierarchy) return;
    // Hooks may add or remove children during the walk; an index checked against the current size
    // survives a reallocation that would invalidate iterators.
    for (size_t i = 0; i < m_transform.m_children.size(); ++i) {
        m_transform.m_children[i]->GetGameObject().RefreshActiveInHierarchy();
    }
}

// The object's own components are told before its children, the same order as in Activate.
// Children that were already inactive stop at their own refresh.
void GameObject::Deactivate() {
    if (!m_building) m_scene->DeactivateComponents(*this);
    for (size_t i = 0; i < m_transform.m_children.size(); ++i) {
        m_transform.m_children[i]->GetGameObject().RefreshActiveInHierarchy();
    }
}
