// AnimationEvents: how a clip's event reaches "a public method by name". A component class
// registers the methods its animations may call, once, at start-up:
//     AnimationEvents::Register<GameScreen>("AnimEventBlackScreen_ResetStage", &GameScreen::AnimEventBlackScreen_ResetStage);
// When an animator passes an event, every component on the animator's object that has a method
// of that name registered is called (with the event's string, for methods that take one). An
// event nobody receives is logged as an error naming the method and the object.
#pragma once
#include <functional>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/scene/component.h"

namespace AnimationEvents {

using Receiver = std::function<bool(Component& component, const AnimationEvent& event)>;   // true: it was this kind

void RegisterReceiver(const std::string& method, Receiver receiver);

template <class T>
void Register(const std::string& method, void (T::*function)()) {
    RegisterReceiver(method, [function](Component& c, const AnimationEvent&) {
        T* target = ComponentCast<T>::From(&c);
        if (target) (target->*function)();
        return target != nullptr;
    });
}

template <class T>
void Register(const std::string& method, void (T::*function)(const std::string&)) {
    RegisterReceiver(method, [function](Component& c, const AnimationEvent& e) {
        T* target = ComponentCast<T>::From(&c);
        if (target) (target->*function)(e.stringParameter);
        return target != nullptr;
    });
}

// Calls the event's method on the object's components; returns how many received it.
int Dispatch(GameObject& object, const AnimationEvent& event);

}  // namespace AnimationEvents
