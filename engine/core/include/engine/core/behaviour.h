// Behaviours: everything attached to a scene object (game behaviours and the engine's own
// components such as colliders, animators and labels). The world calls the lifecycle hooks
// below; a type is put on the per-frame, after-frame or physics-step lists only if it overrides
// that hook, so idle behaviours cost nothing per frame. Timed calls and sequences started here
// belong to this behaviour and end with it (rules in docs/engine.md).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/core/timed_call.h"

namespace engine {

class TypeInfo;
class World;
struct Time;

// What a trigger or collision hook is told about the other side. Valid during the call only.
struct Contact {
    GameObject* other = nullptr;
    Behaviour* otherCollider = nullptr;
    Vec3 point;
    Vec3 normal;
    float relativeSpeed = 0;
};

class Behaviour : public Object {
  public:
    ~Behaviour() override;

    virtual const TypeInfo& typeInfo() const = 0;

    GameObject& gameObject() const { return *object_; }
    World& world() const { return object_->world(); }
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

    // Lifecycle hooks, called by the world only.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onApplicationPause(bool paused) {}
    virtual void onDestroy() {}

    // Timed calls of a named operation (one registered in this type's reflection block), or of
    // a function under a name, after `delay` seconds of game time. They keep running while the
    // behaviour is disabled or its object inactive; they end when it is destroyed.
    void invoke(std::string_view operation, double delay);
    void invokeRepeating(std::string_view operation, double firstDelay, double period);
    void invoke(std::string_view name, double delay, TimedCall call);
    void invokeRealtime(std::string_view name, double delay, TimedCall call);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // Sequences run until they finish, until the object becomes inactive, or until destroyed.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    // Runs an operation of this behaviour by name (as wiring does); false if there is none.
    bool call(std::string_view operation);

  private:
    friend class World;
    friend class GameObject;
    void bind(GameObject* object) {
        object_ = object;
        registerHandle();
    }
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;     // onCreate ran
    bool enableSent_ = false;  // onEnable delivered and not yet balanced by onDisable
    bool started_ = false;     // onFirstFrame ran
    bool startQueued_ = false;
    bool destroyed_ = false;
    int frameSlot_ = -1, afterSlot_ = -1, physicsSlot_ = -1;
};

// Placed at the top of a behaviour class: gives it its reflected type. Leaves access public.
#define MENAGERIE_BEHAVIOUR(Class)                        \
  public:                                                 \
    static constexpr std::string_view typeName() {        \
        return #Class;                                    \
    }                                                     \
    const ::engine::TypeInfo& typeInfo() const override { \
        return ::engine::TypeInfo::of<Class>();           \
    }

}  // namespace engine
