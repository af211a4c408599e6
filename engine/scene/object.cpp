#include "engine/scene/object.h"

#include <vector>

namespace {

struct FreeSlots {
    std::vector<uint32_t> free;
    size_t live = 0;
};

FreeSlots& TheFreeSlots() {
    static FreeSlots s_free;
    return s_free;
}

uint64_t s_nextInstanceId = 1;

}  // namespace

namespace HandleTable {

size_t LiveCount() { return TheFreeSlots().live; }

}  // namespace HandleTable

Object::Object() : m_instanceId(s_nextInstanceId++) {
    std::vector<HandleTable::Slot>& slots = HandleTable::s_slots;
    FreeSlots& table = TheFreeSlots();
    if (slots.empty()) slots.push_back({});   // slot 0
    uint32_t index;
    if (!table.free.empty()) {
        index = table.free.back();
        table.free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = this;
    m_handle = Handle{index, slots[index].generation};
    ++table.live;
}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
    if (m_handle.index == 0) return;
    FreeSlots& table = TheFreeSlots();
    HandleTable::Slot& slot = HandleTable::s_slots[m_handle.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    table.free.push_back(m_handle.index);
    --table.live;
    m_handle = Handle{};
}
