// Ref<T>: a weak link to a game object or component that survives its target. Once the target's
// destruction takes effect (end of frame), the Ref compares equal to nullptr; until then it still
// reaches it. This is what every cross-frame link between scene things uses instead of a pointer.
#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/scene/object.h"

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_handle(target ? static_cast<const Object*>(target)->GetHandle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Object* object = HandleTable::Resolve(m_handle);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    Handle GetHandle() const { return m_handle; }
    void Reset() { m_handle = Handle{}; }

private:
    Handle m_handle;
};
