/*
 * Keeps switched-off copies in a queue: ReturnElement adds at the back and Take draws from the
 * front, building a new copy only when the queue is empty and the pool is dynamic. Take checks for
 * the wanted component before HandOut moves and activates the element. An element that is out is
 * not in the queue, so Clear does not reach it.
 */
#include "toolkit/gameplay/pool.h"

#include <string>

#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace QVGameplay {

namespace {
// The empty builder returned on failure makes Build give null, so the constructor stops filling at
// once and later requests yield nothing.
TemplateBuilder FindTemplate(std::string_view path) {
    if (const TemplateBuilder* builder = Templates::Find(path)) return *builder;
    Log::Error("Pool: no template is registered under \"", path, "\"; the pool stays empty");
    return {};
}
}  // namespace

// The scene is settled here, from the parent or else the current scene, and is held by plain
// pointer, so it must outlive the pool's use.
Pool::Pool(bool dynamicSize, TemplateBuilder templateBuilder, int initialSize, Transform* defaultParent)
    : m_template(std::move(templateBuilder)),
      m_dynamicSize(dynamicSize),
      m_defaultParent(defaultParent ? &defaultParent->GetGameObject() : nullptr),
      m_scene(defaultParent ? &defaultParent->GetGameObject().GetScene() : &Scene::Current()) {
    for (int i = 0; i < initialSize; ++i) {
        GameObject* element = Build();
        if (!element) break;
        element->SetActive(false);
        m_elements.emplace_back(element);
    }
}

Pool::Pool(bool dynamicSize, std::string_view templatePath, int initialSize, Transform* defaultParent)
    : Pool(dynamicSize, FindTemplate(templatePath), initialSize, defaultParent) {}

Transform* Pool::DefaultParent() const { return m_defaultParent ? &m_defaultParent->GetTransform() : nullptr; }

GameObject* Pool::Build() {
    if (!m_template) return nullptr;
    return m_scene->Instantiate(m_template, DefaultParent());
}

GameObject* Pool::Take(Matches matches) {
    // Idle elements destroyed by someone else are simply forgotten.
    while (!m_elements.empty() && !m_elements.front()) m_elements.pop_front();
    if (!m_elements.empty()) {
        GameObject* element = m_elements.front().Get();
        // Checked before the pop, so a mismatch stays at the front and the next call meets it
        // again.
        if (!matches(*element)) {
            Log::Error("Pool: idle element \"", element->Name(), "\" is not of the requested type");
            return nullptr;
        }
        m_elements.pop_front();
        return element;
    }
    if (!m_dynamicSize) return nullptr;
    GameObject* element = Build();
    if (element && !matches(*element)) {
        Log::Error("Pool: new element \"", element->Name(), "\" is not of the requested type");
        element->SetActive(false);
        // The copy is kept idle for a later call that asks for a component it does carry.
        m_elements.emplace_back(element);
        return nullptr;
    }
    return element;
}

void Pool::HandOut(GameObject& element, Transform* newParent, bool worldPositionStays) {
    element.GetTransform().SetParent(newParent ? newParent : DefaultParent(), worldPositionStays);
    element.SetActive(true);
}

// Return an element once per hand-out: it is queued without a look at whether it is there already.
void Pool::ReturnElement(Component* component) {
    if (!component) return;
    GameObject& element = component->GetGameObject();
    element.GetTransform().SetParent(DefaultParent(), true);
    m_elements.emplace_back(&element);
    element.SetActive(false);
}

void Pool::Clear() {
    for (const Ref<GameObject>& element : m_elements) {
        if (element) m_scene->Destroy(element.Get());
    }
    m_elements.clear();
}

}  // namespace QVGameplay
