/*
 * Keeps the global table that turns a slot and generation back into a live object, or null once it
 * is gone. Construction reuses the most recently freed slot or grows the table. The table, free
 * list and count have no locking, so objects and handles belong on one thread.
 */
#include "platform/scene/Object.h"

#include <cassert>

namespace gb {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 is reserved so that a default handle (slot 0, generation 0) never
// matches anything.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

size_t g_liveCount = 0;

}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot_].object = this;
    generation_ = slots[slot_].generation;
    ++g_liveCount;
}

Object::~Object() {
    auto& slots = Slots();
    assert(slot_ < slots.size() && slots[slot_].object == this);
    slots[slot_].object = nullptr;
    // Outdates existing handles: one holding generation 1 no longer matches once the slot moves to
    // 2.
    ++slots[slot_].generation;
    // After wrapping around, 0 is skipped because empty handles carry it.
    if (slots[slot_].generation == 0) slots[slot_].generation = 1;
    FreeSlots().push_back(slot_);
    --g_liveCount;
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
    const auto& slots = Slots();
    if (slot == 0 || slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return g_liveCount; }

}  // namespace gb
