// SceneObjectExtensions: look-ups the scene's own GetComponent family does not offer.
#pragma once
#include "engine/scene/game_object.h"

class SceneObjectExtensions {
public:
    // The T on go itself, else the nearest one up its parents; active or not.
    template <class T>
    static T* GetComponentInSelfOrFirstParent(const GameObject& go) {
        for (const Transform* t = &go.GetTransform(); t; t = t->Parent()) {
            if (T* found = t->GetGameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }
};
