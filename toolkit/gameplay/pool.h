// Pool: keeps idle copies of one template so that things made and dropped often (coins, effects)
// are switched off and on again instead of rebuilt. Idle elements wait, inactive, under the pool's
// default parent and are handed out oldest first. A fixed-size pool runs dry; a dynamic one builds
// another copy whenever it is empty. The pool does not track elements it has handed out: they may
// come back in any order, or never.
#pragma once
#include <deque>
#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

class Scene;

namespace QVGameplay {

class Pool {
public:
    // Builds initialSize copies at once, each placed under defaultParent (keeping its local layout)
    // and switched off. A null defaultParent keeps idle elements at the top of the scene.
    Pool(bool dynamicSize, TemplateBuilder templateBuilder, int initialSize, Transform* defaultParent);
    // The same with the template registered under templatePath (an error is logged when there is none).
    Pool(bool dynamicSize, std::string_view templatePath, int initialSize, Transform* defaultParent);

    template <class T>
    T* GetElement() {
        return GetElement<T>(nullptr, true);
    }

    // The oldest idle element, moved under newParent (the default parent when null) and switched
    // on; none when the pool is dry, or when the element carries no T (it then stays idle).
    template <class T>
    T* GetElement(Transform* newParent, bool worldPositionStays) {
        GameObject* element = Take([](const GameObject& object) { return object.GetComponent<T>() != nullptr; });
        if (!element) return nullptr;
        HandOut(*element, newParent, worldPositionStays);
        return element->GetComponent<T>();
    }

    void ReturnElement(Component* component);
    // Destroys every idle element; elements that are handed out are left alone.
    void Clear();

    size_t IdleCount() const { return m_elements.size(); }

private:
    using Matches = bool (*)(const GameObject&);

    GameObject* Take(Matches matches);
    GameObject* Build();
    void HandOut(GameObject& element, Transform* newParent, bool worldPositionStays);
    Transform* DefaultParent() const;

    std::deque<Ref<GameObject>> m_elements;
    TemplateBuilder m_template;
    bool m_dynamicSize;
    Ref<GameObject> m_defaultParent;
    Scene* m_scene;
};

}  // namespace QVGameplay
