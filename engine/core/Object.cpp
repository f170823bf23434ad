/*
 * Hands each engine object a slot in a shared table. Construction takes a slot, destruction frees
 * it and raises its generation, so an id kept from before finds nothing.
 */
#include "engine/core/Object.h"

namespace lb {

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<uint32_t>& ObjectTable::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

ObjectTable::Id ObjectTable::Register(Object* obj) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = obj;
    return {index, slots[index].generation};
}

void ObjectTable::Unregister(Id id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].object = nullptr;
    // Ids still held elsewhere stop matching, even after the slot is reused: {5, 1} misses once
    // slot 5 is at generation 2.
    slots[id.index].generation++;
    FreeList().push_back(id.index);
}

size_t ObjectTable::LiveCount() {
    size_t n = 0;
    for (const auto& s : Slots()) n += s.object != nullptr;
    return n;
}

static int NextInstanceId() {
    static int next = 0;
    return ++next;
}

Object::Object() : id_(ObjectTable::Register(this)), instanceId_(NextInstanceId()) {}
// A copy registers itself, with its own slot and instance number.
Object::Object(const Object&) : Object() {}
Object::~Object() { ObjectTable::Unregister(id_); }

}  // namespace lb
