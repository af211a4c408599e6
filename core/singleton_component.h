// SingletonComponent<T>: the base of every manager, one instance per process. Instance() answers
// the established instance; when there is none it looks for an active T in the scene and, failing
// that, makes a new object carrying one. Init() runs exactly once per instance, when it is
// established: at its Awake (which is when the start-up component activates it) or at the first
// access that finds or makes it, whichever comes first. A second T that wakes while one is
// established removes itself. Once the application quits no new instance is made, so a manager
// touched from a tear-down handler answers null instead of springing back to life.
#pragma once
#include <string>
#include <type_traits>

#include "core/base_behaviour.h"
#include "core/type_name.h"
#include "engine/base/log.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"

namespace QVCore {

template <class T>
class SingletonComponent : public BaseBehaviour {
public:
    static T* Instance() {
        if (T* established = s_instance.Get()) return established;
        const Application* app = Application::Current();
        if ((app && app->QuitRequested()) || !Scene::HasCurrent()) return nullptr;
        T* found = Scene::Current().template FindObjectOfType<T>();
        if (!found) {
            // A manager built from authored data cannot be made from nothing; it must be placed.
            if constexpr (!std::is_default_constructible_v<T>) {
                Log::Error("no ", TypeName<T>(), " is placed in the scene");
                return nullptr;
            } else {
                GameObject* object = Scene::Current().CreateGameObject("(singleton) " + std::string(TypeName<T>()));
                found = object->AddComponent<T>();   // its Awake establishes it
            }
        }
        found->Establish();
        return s_instance.Get();
    }
    static bool HasInstance() { return s_instance.Get() != nullptr; }
    static void Touch() { Instance(); }

    // No scene loading exists yet; the answer is kept for when it does.
    virtual bool PerisistBetweenScenes() const { return true; }
    virtual void Init() {}

    void Awake() override { Establish(); }
    void OnDestroy() override {
        if (s_instance.Get() == this) {
            s_instance.Reset();
            s_initialised = false;
        }
        BaseBehaviour::OnDestroy();
    }

private:
    void Establish() {
        if (T* established = s_instance.Get()) {
            if (established != this) {
                Log::Info("a second ", TypeName<T>(), " on \"", GetGameObject().Name(), "\" was removed");
                Destroy(this);
            }
            return;
        }
        s_instance = static_cast<T*>(this);
        if (!s_initialised) {
            s_initialised = true;
            static_cast<T*>(this)->Init();
        }
    }

    inline static Ref<T> s_instance;
    inline static bool s_initialised = false;
};

}  // namespace QVCore
