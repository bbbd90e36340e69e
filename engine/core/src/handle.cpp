/*
 * Hands out handles made of a slot index and a generation, so that a handle to a destroyed object
 * can be told from one to the object that later takes its slot.
 */
#include "engine/core/handle.h"

namespace engine {

Handle ObjectTable::add(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    ++live_;
    return {index, slots_[index].generation};
}

void ObjectTable::remove(Handle handle) {
    if (!get(handle)) return;
    Slot& s = slots_[handle.index];
    s.object = nullptr;
    // Slot 4 freed at generation 7 is next handed out as {4, 8}, so an old {4, 7} no longer
    // matches.
    ++s.generation;
    free_.push_back(handle.index);
    --live_;
}

ObjectTable& objectTable() {
    static ObjectTable table;
    return table;
}

Object::~Object() {
    objectTable().remove(handle_);
}

}  // namespace engine
