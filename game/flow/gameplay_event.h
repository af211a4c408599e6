// GameplayEvent: one event of the gameplay bus, an ordered list of (target, method) registrations.
//
// A registration is the pair of an object and one of its member functions, the way a delegate of
// an instance method is, and two registrations are equal when both halves are: the same object and
// the same method. So Unsubscribe<&Me::OnX>(this) can only ever take off a registration `this`
// made itself, and a subscriber that unsubscribes each pair it subscribed leaves nothing behind.
// The method is a template argument, which gives every (class, method) its own small trampoline
// whose address is the method's identity (distinct functions have distinct addresses, so a linker
// option that folds identical functions must not be used). The class is taken from the method, not
// from the pointer the caller happens to hold, so a base-class handler subscribed from a derived
// class's code and unsubscribed from the base class's code is the same registration.
//
// Send walks the list as it stood when the send began: subscribing or unsubscribing from inside a
// handler changes the next send, and every registration of the running send is still called. The
// one exception is a target that is a scene object (a component) whose destruction has taken
// effect: it is skipped, because calling it would reach freed memory.
#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/object.h"

namespace GameplayEventDetail {
template <class Method>
struct MethodClass;
template <class C, class... Args>
struct MethodClass<void (C::*)(Args...)> {
    using Type = C;
};
template <auto Method>
using ClassOf = typename MethodClass<decltype(Method)>::Type;
}  // namespace GameplayEventDetail

template <class Shape>
class GameplayEvent;

template <class... Args>
class GameplayEvent<void(Args...)> {
public:
    // Appends the registration; the same pair may be registered again and then runs once per copy.
    template <auto Method>
    void Subscribe(GameplayEventDetail::ClassOf<Method>* target) {
        using Class = GameplayEventDetail::ClassOf<Method>;
        static_assert(std::is_invocable_v<decltype(Method), Class*, Args...>, "the handler does not fit this event");
        auto next = std::make_shared<List>(*m_list);
        next->push_back(Registration{target, &Call<Method, Class>, HandleOf(target)});
        m_list = std::move(next);
    }

    // Takes off the most recently added registration equal to the pair; no match changes nothing.
    template <auto Method>
    void Unsubscribe(GameplayEventDetail::ClassOf<Method>* target) {
        using Class = GameplayEventDetail::ClassOf<Method>;
        void* const key = target;
        const Thunk thunk = &Call<Method, Class>;
        for (size_t i = m_list->size(); i-- > 0;) {
            const Registration& r = (*m_list)[i];
            if (r.target == key && r.thunk == thunk) {
                auto next = std::make_shared<List>(*m_list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                m_list = std::move(next);
                return;
            }
        }
    }

    void Send(Args... args) const {
        if (m_list->empty()) return;
        const std::shared_ptr<const List> snapshot = m_list;
        for (const Registration& r : *snapshot) {
            if (r.handle != Handle{} && HandleTable::Resolve(r.handle) == nullptr) continue;
            r.thunk(r.target, args...);
        }
    }

    size_t Count() const { return m_list->size(); }

private:
    using Thunk = void (*)(void*, Args...);
    struct Registration {
        void* target;
        Thunk thunk;
        Handle handle;       // set when the target is a scene object, to skip it once destroyed
    };
    using List = std::vector<Registration>;

    template <auto Method, class Class>
    static void Call(void* target, Args... args) {
        (static_cast<Class*>(target)->*Method)(args...);
    }

    template <class Class>
    static Handle HandleOf(Class* target) {
        if constexpr (std::is_base_of_v<Object, Class>) {
            return target ? static_cast<const Object*>(target)->GetHandle() : Handle{};
        } else {
            return Handle{};
        }
    }

    std::shared_ptr<const List> m_list = std::make_shared<const List>();
};
