// References that behaviours keep in their fields: to a scene object (ObjectRef) or to a
// behaviour of a given type (Ref<T>). They resolve through the object table on every use, so a
// destroyed target reads as null instead of dangling.
#pragma once

#include "engine/core/handle.h"

namespace engine {

class GameObject;

class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);  // NOLINT: a reference is made from an object implicitly
    ObjectRef(GameObject& object) : ObjectRef(&object) {}

    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return handle_; }
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

  private:
    Handle handle_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target) : handle_(target ? target->handle() : Handle{}) {}  // NOLINT
    Ref(T& target) : handle_(target.handle()) {}

    T* get() const { return static_cast<T*>(objectTable().get(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return handle_; }
    friend bool operator==(const Ref&, const Ref&) = default;

  private:
    Handle handle_;
};

}  // namespace engine
