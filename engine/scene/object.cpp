/*
 * Hands out and takes back slots of the handle table as objects come and go. The constructor
 * reuses the slot freed last, or appends one, and stores its index and generation as the object's
 * handle. Releasing clears the slot and raises its generation, so handles issued earlier no longer
 * resolve even after the slot is reused.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

struct FreeSlots {
    std::vector<uint32_t> free;
    size_t live = 0;
};

// Built inside the first Object constructor, so it is ready for static objects and outlives them
// at exit.
FreeSlots& TheFreeSlots() {
    static FreeSlots s_free;
    return s_free;
}

uint64_t s_nextInstanceId = 1;

// A new slot at the table's end, the table doubled when full.
uint32_t AppendSlot() {
    HandleTable::Table& table = HandleTable::s_table;
    if (table.size == table.capacity) {
        // Grows 64, 128, 256; realloc may move the slots, so no Slot reference may be kept across
        // an append.
        const uint32_t capacity = std::max<uint32_t>(64, table.capacity * 2);
        void* grown = std::realloc(table.slots, sizeof(HandleTable::Slot) * capacity);
        if (!grown) throw std::bad_alloc();
        table.slots = static_cast<HandleTable::Slot*>(grown);
        table.capacity = capacity;
    }
    new (&table.slots[table.size]) HandleTable::Slot{};
    return table.size++;
}

}  // namespace

namespace HandleTable {

size_t LiveCount() { return TheFreeSlots().live; }

}  // namespace HandleTable

Object::Object() : m_instanceId(s_nextInstanceId++) {
    FreeSlots& table = TheFreeSlots();
    if (HandleTable::s_table.size == 0) AppendSlot();   // slot 0
    uint32_t index;
    if (!table.free.empty()) {
        index = table.free.back();
        table.free.pop_back();
    } else {
        index = AppendSlot();
    }
    HandleTable::Slot& slot = HandleTable::s_table.slots[index];
    slot.object = this;
    m_handle = Handle{index, slot.generation};
    ++table.live;
}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
    // A handle already released has index 0, so the destructor does not free its slot twice.
    if (m_handle.index == 0) return;
    FreeSlots& table = TheFreeSlots();
    HandleTable::Slot& slot = HandleTable::s_table.slots[m_handle.index];
    slot.object = nullptr;
    // Wraps from 4294967295 to 1, since 0 belongs to the default handle.
    if (++slot.generation == 0) slot.generation = 1;
    table.free.push_back(m_handle.index);
    --table.live;
    m_handle = Handle{};
}
