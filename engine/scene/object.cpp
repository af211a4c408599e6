#include "engine/scene/object.h"

#include <vector>

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};   // slot 0 is never handed out
    std::vector<uint32_t> free;
    size_t live = 0;
};

Table& TheTable() {
    static Table s_table;
    return s_table;
}

uint64_t s_nextInstanceId = 1;

}  // namespace

namespace HandleTable {

Object* Resolve(Handle handle) {
    const Table& table = TheTable();
    if (handle.index == 0 || handle.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t LiveCount() { return TheTable().live; }

}  // namespace HandleTable

Object::Object() : m_instanceId(s_nextInstanceId++) {
    Table& table = TheTable();
    uint32_t index;
    if (!table.free.empty()) {
        index = table.free.back();
        table.free.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    }
    table.slots[index].object = this;
    m_handle = Handle{index, table.slots[index].generation};
    ++table.live;
}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
    if (m_handle.index == 0) return;
    Table& table = TheTable();
    Slot& slot = table.slots[m_handle.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    table.free.push_back(m_handle.index);
    --table.live;
    m_handle = Handle{};
}
