// Object: anything a Ref can point at (game objects and components). Each one takes a slot in a
// process-wide handle table when it is made and gives it back when its destruction takes effect,
// bumping the slot's generation, so every Ref still held elsewhere then reads as null.
#pragma once
#include <cstdint>
#include <functional>

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;   // 0 is never issued: a default Handle is none

    bool operator==(const Handle& other) const = default;
};

class Object;

namespace HandleTable {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// The slots are here, not behind a call, so that resolving a handle is a look-up where it is
// asked: every use of every Ref resolves one, some millions of times a battle. Slot 0 is never
// handed out and never holds an object, so a default Handle resolves to null like a stale one.
// A plain array rather than a std::vector, whose constructor is not constexpr in every standard
// library (the web build's): so the table is there before any static object is made, and since it
// is never freed, it outlasts the last object destroyed at exit.
struct Table {
    Slot* slots = nullptr;
    uint32_t size = 0;
    uint32_t capacity = 0;
};
constinit inline Table s_table;

inline Object* Resolve(Handle handle) {
    return handle.index < s_table.size && s_table.slots[handle.index].generation == handle.generation
               ? s_table.slots[handle.index].object
               : nullptr;
}
size_t LiveCount();
}  // namespace HandleTable

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return m_handle; }
    // A number unique within the process, in order of creation (so repeatable in seeded runs).
    uint64_t InstanceId() const { return m_instanceId; }

protected:
    // Makes every Ref to this object read as null from now on; the memory stays until deleted.
    void ReleaseHandle();

private:
    Handle m_handle;
    uint64_t m_instanceId;
};

template <>
struct std::hash<Handle> {
    size_t operator()(const Handle& h) const noexcept {
        return std::hash<uint64_t>()((static_cast<uint64_t>(h.generation) << 32) | h.index);
    }
};
