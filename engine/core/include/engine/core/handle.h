// Handles: how anything refers to an engine object (a scene object or a behaviour) across
// frames and waits. A handle is an index plus a generation; when its object is destroyed the
// slot's generation moves on and every old handle resolves to nothing. Zero means none.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(Handle, Handle) = default;
};

class Object;

// The process-wide table of live engine objects. One table serves every world in the process;
// a world removes its objects when it is torn down.
class ObjectTable {
  public:
    Handle add(Object* object);
    void remove(Handle handle);
    Object* get(Handle handle) const {
        if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[handle.index];
        return s.generation == handle.generation ? s.object : nullptr;
    }
    std::size_t liveCount() const { return live_; }

  private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(1);
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

ObjectTable& objectTable();

// Base of everything a handle can name.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Handle handle() const { return handle_; }

  protected:
    void registerHandle() { handle_ = objectTable().add(this); }

  private:
    Handle handle_;
};

}  // namespace engine
