// The world: every live scene object, the frame loop that calls their behaviours, time, the
// scheduler, the random source, and the services that engine modules plug in (physics, audio,
// UI, ...). One world runs at a time; World::current() is how handles, references and the
// game's shared instances find it. The exact frame order is in docs/engine.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/random.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace engine {

// An engine module that takes part in the frame. Every hook is optional.
class Service {
  public:
    virtual ~Service() = default;
    virtual void frameStart(World&) {}          // after time has advanced, before first frames
    virtual void physicsStep(World&, float) {}  // after the behaviours' physics-step calls
    virtual void frameUpdate(World&) {}         // after timed calls and sequences
    virtual void frameEnd(World&) {}            // after the after-frame calls
    virtual void sceneUnloading(World&) {}      // before the objects of a scene are destroyed
    virtual void sceneLoaded(World&) {}         // after a scene's objects are created and enabled
};

struct WorldOptions {
    float frameStep = 1.0f / 60.0f;  // seconds per frame, fixed for the run
    float fixedDeltaTime = 1.0f / 60.0f;
    std::uint64_t seed = 1;
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current() { return current_; }

    // ---- Objects --------------------------------------------------------------------------
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Destroys at the end of this frame (or after `delay` seconds of game time).
    void destroy(GameObject& object, double delay = 0);
    void destroy(Behaviour& behaviour);
    // Destroys at once. Refused (with a log line, falling back to end of frame) while a
    // traversal of the object's lists is running.
    void destroyNow(GameObject& object);
    void keepAcrossScenes(GameObject& object);
    // Destroys every object that does not survive scene loads.
    void clearScene();

    std::span<GameObject* const> roots() const { return roots_; }
    GameObject* findWithTag(std::string_view tag) const;  // active objects only
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* find(std::string_view nameOrPath) const;  // active objects only
    GameObject* findIncludingInactive(std::string_view nameOrPath) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    // Visits every object (pre-order over the roots). The visitor must not change the hierarchy.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;

    // ---- Lifecycle batching ----------------------------------------------------------------
    // While a batch is open, creation calls (created, enabled) wait; closing the batch makes
    // them in creation order. The content loader opens one around a scene or template so that
    // every field and reference is filled before any behaviour runs.
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    // ---- Frame -----------------------------------------------------------------------------
    void tick();  // one frame of the fixed frame step
    void applicationPause(bool paused);
    void setFrameStep(float seconds) {
        options_.frameStep = seconds;
        time_.frameStep = seconds;
    }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }
    // A host that asks the player first (the desktop player's quit question) takes a "No" back.
    void cancelQuit() { quitRequested_ = false; }

    // ---- Services --------------------------------------------------------------------------
    template <class S>
    S* service() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second);
    }
    template <class S>
    S& addService(std::unique_ptr<S> service) {
        S& ref = *service;
        services_[std::type_index(typeid(S))] = service.get();
        serviceOrder_.push_back(std::move(service));
        return ref;
    }

    // ---- Contacts (fed by the physics module) ----------------------------------------------
    enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter };
    // Delivered to every behaviour of `self` while `self` is active, enabled or not.
    void deliverContact(ContactKind kind, GameObject& self, const Contact& contact);

    // ---- For the engine's own parts ---------------------------------------------------------
    void behaviourAdded(Behaviour& b);
    void behaviourEnabledChanged(Behaviour& b);
    void objectActiveChanged(GameObject& object);
    void parentChanged(GameObject& object, GameObject* oldParent);
    bool traversing() const { return traversing_ > 0; }
    void notifySceneLoaded() {
        for (auto& s : serviceOrder_)
            s->sceneLoaded(*this);
    }
    std::size_t objectCount() const { return objectCount_; }

  private:
    friend class GameObject;
    void activate(GameObject& object);    // subtree became active in hierarchy
    void deactivate(GameObject& object);  // subtree became inactive in hierarchy
    void create(Behaviour& b);
    void enable(Behaviour& b);
    void disable(Behaviour& b);
    void queueFirstFrame(Behaviour& b);
    void runFirstFrames();
    void addToLists(Behaviour& b);
    void removeFromLists(Behaviour& b);
    void runList(std::vector<Behaviour*>& list, void (Behaviour::*hook)());
    void compact(std::vector<Behaviour*>& list, int Behaviour::*slot);
    void flushDestroyed();
    void destroyTree(GameObject& object);
    void destroyBehaviourNow(Behaviour& b);
    void removeRoot(GameObject& object);

    static World* current_;
    WorldOptions options_;
    Time time_;
    Scheduler scheduler_;
    Random random_;
    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<GameObject>> owned_;  // index kept in a map for removal
    std::unordered_map<GameObject*, std::size_t> ownedIndex_;
    std::size_t objectCount_ = 0;
    std::vector<Behaviour*> frameList_, afterList_, physicsList_;
    bool frameDirty_ = false, afterDirty_ = false, physicsDirty_ = false;
    std::vector<Handle> firstFrameQueue_;
    std::vector<Handle> pendingDestroy_;
    std::vector<Handle> pendingBehaviourDestroy_;
    std::vector<Handle> batchQueue_;
    int batchDepth_ = 0;
    int traversing_ = 0;
    double accumulator_ = 0;
    bool quitRequested_ = false;
    std::unordered_map<std::type_index, Service*> services_;
    std::vector<std::unique_ptr<Service>> serviceOrder_;
};

// ---- Templates that need the full types ----------------------------------------------------

template <class T>
T* GameObject::get() const {
    for (Behaviour* b : behaviours_)
        if (auto* t = dynamic_cast<T*>(b); t && !b->destroyed_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getAll() const {
    std::vector<T*> out;
    for (Behaviour* b : behaviours_)
        if (auto* t = dynamic_cast<T*>(b); t && !b->destroyed_) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (GameObject* c : children_)
        if (T* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getAll<T>())
        out.push_back(t);
    for (GameObject* c : children_)
        for (T* t : c->getAllInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->get<T>()) return t;
    return nullptr;
}

template <class T, class... Args>
T& GameObject::add(Args&&... args) {
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (found || o.destroying() || (!includeInactive && !o.activeInHierarchy())) return;
        found = o.get<T>();
    });
    return found;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    forEachObject([&](GameObject& o) {
        if (o.destroying() || (!includeInactive && !o.activeInHierarchy())) return;
        for (T* t : o.getAll<T>())
            out.push_back(t);
    });
    return out;
}

}  // namespace engine
