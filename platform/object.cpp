/*
 * Hands out and takes back the slots through which Refs find their objects: Add stamps an object
 * with its slot and generation, Remove retires that pair.
 */
#include "platform/object.h"

namespace calcora {

void ObjectRegistry::Add(Object& object, World& world) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    entries_[slot].object = &object;
    object.world_ = &world;
    object.slot_ = slot;
    object.generation_ = entries_[slot].generation;
}

void ObjectRegistry::Remove(Object& object) {
    if (object.slot_ >= entries_.size()) return;
    Entry& e = entries_[object.slot_];
    if (e.object != &object) return;
    e.object = nullptr;
    // A Ref made at generation 1 now fails Resolve, even once the slot is reused at 2.
    ++e.generation;
    free_.push_back(object.slot_);
}

}  // namespace calcora
