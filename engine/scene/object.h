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
Object* Resolve(Handle handle);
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
