/*
 * Runs a world of game objects: it owns them, drives behaviour hooks through each tick, and takes
 * objects and behaviours down again. A behaviour goes from created to enabled to first frame, and
 * enabling puts it in the frame, after-frame and physics lists that tick walks. Hooks may change
 * nearly anything, so lifecycle code holds handles, resolves them again before use and re-checks
 * flags. Ordinary destruction only marks and queues; flushDestroyed does the work at the end of
 * the tick. Finding walks the same root and child pointers in pre-order.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/reflection.h"

namespace engine {

// Non-owning. The constructor, tick and applicationPause each point it at their own world, so with
// several worlds the last one to run any of these is current.
World* World::current_ = nullptr;

namespace {
// Pre-order list of a subtree, taken before hooks run so that hooks may change the hierarchy.
void collect(GameObject& object, std::vector<Handle>& out) {
    // The object goes in before its children, so front() is the subtree's root, and a reverse walk
    // meets children before parents. activate and destroyTree depend on both.
    out.push_back(object.handle());
    for (GameObject* c : object.children())
        collect(*c, out);
}
GameObject* resolve(Handle h) {
    return static_cast<GameObject*>(objectTable().get(h));
}
}  // namespace

World::World(WorldOptions options) : options_(options), random_(options.seed) {
    time_.frameStep = options.frameStep;
    time_.fixedDeltaTime = options.fixedDeltaTime;
    // Starting at the frame step spares the smoothed value a ramp up from zero.
    time_.smoothDeltaTime = options.frameStep;
    current_ = this;
}

World::~World() {
    current_ = this;
    // Scheduled work goes first, while the objects it refers to still exist.
    scheduler_.clear();
    // Destroy objects without lifecycle calls: the world is going away.
    for (auto& owned : owned_)
        owned.reset();
    owned_.clear();
    serviceOrder_.clear();
    if (current_ == this) current_ = nullptr;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& ref = *object;
    // Recorded before the push, so the old size is the new object's slot in owned_. destroyTree
    // uses this index to remove an object without a search.
    ownedIndex_[&ref] = owned_.size();
    owned_.push_back(std::move(object));
    ++objectCount_;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    } else {
        roots_.push_back(&ref);
    }
    // A new object under an inactive parent starts inactive, whatever its own flag says.
    ref.activeInHierarchy_ = ref.activeSelf_ && (!parent || parent->activeInHierarchy_);
    return ref;
}

// ---- Lifecycle ------------------------------------------------------------------------------

void World::behaviourAdded(Behaviour& b) {
    // Inside a batch no hook runs yet; the behaviour waits in the queue until the outermost
    // endBatch.
    if (batchDepth_ > 0) {
        batchQueue_.push_back(b.handle());
        return;
    }
    if (!b.gameObject().activeInHierarchy()) return;  // created when first activated
    create(b);
    enable(b);
}

// Batches nest: only the call that brings the depth to zero runs the queue. Behaviours destroyed
// meanwhile, or on inactive objects, are dropped from it; the latter are created when activate
// reaches their object.
void World::endBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<Handle> queue;
    queue.swap(batchQueue_);
    for (Handle h : queue) {
        auto* b = static_cast<Behaviour*>(objectTable().get(h));
        if (!b || b->destroyed_ || !b->gameObject().activeInHierarchy()) continue;
        create(*b);
        enable(*b);
    }
}

void World::create(Behaviour& b) {
    if (b.created_) return;
    // Set before the hook, so that a nested call from onCreate cannot run it twice.
    b.created_ = true;
    b.onCreate();
}

void World::enable(Behaviour& b) {
    if (!b.created_) create(b);
    // Tested after create because onCreate may itself disable or destroy the behaviour, or
    // deactivate its object.
    if (b.enableSent_ || !b.enabled_ || b.destroyed_ || !b.gameObject().activeInHierarchy()) return;
    // The flag and the list entries are in place before onEnable, so a behaviour that disables
    // itself inside that hook is taken out again by disable.
    b.enableSent_ = true;
    addToLists(b);
    // Re-enabling a behaviour that has already started does not bring a second onFirstFrame.
    if (!b.started_) queueFirstFrame(b);
    b.onEnable();
}

void World::disable(Behaviour& b) {
    // Pairs the hooks: onDisable runs only after a matching enable, and a second disable does
    // nothing.
    if (!b.enableSent_) return;
    b.enableSent_ = false;
    removeFromLists(b);
    b.onDisable();
}

void World::behaviourEnabledChanged(Behaviour& b) {
    if (batchDepth_ > 0 && !b.created_) return;  // the batch will look at the flag
    if (b.enabled_)
        enable(b);
    else
        disable(b);
}

void World::objectActiveChanged(GameObject& object) {
    // An object's own flag counts only under an active parent. Switching on a child of an inactive
    // parent therefore changes nothing here and runs no hooks.
    bool now = object.activeSelf_ && (!object.parent_ || object.parent_->activeInHierarchy_);
    if (now == object.activeInHierarchy_) return;
    if (now)
        activate(object);
    else
        deactivate(object);
}

void World::parentChanged(GameObject& object, GameObject*) {
    // The new parent must already be stored in parent_, since the activity is worked out from it.
    objectActiveChanged(object);
}

void World::activate(GameObject& object) {
    std::vector<Handle> subtree;
    collect(object, subtree);
    // First the flags of the whole subtree, then the hooks, so hooks see a settled hierarchy.
    for (Handle h : subtree) {
        GameObject* o = resolve(h);
        if (!o) continue;
        // Pre-order guarantees the parent's flag is already settled. A child switched off itself
        // stays inactive, and so does everything below it.
        o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    }
    if (batchDepth_ > 0) return;  // the batch creates and enables when it closes
    for (Handle h : subtree) {
        GameObject* o = resolve(h);
        if (!o || !o->activeInHierarchy_) continue;
        std::vector<Handle> behaviours;
        for (Behaviour* b : o->behaviours_)
            behaviours.push_back(b->handle());
        for (Handle bh : behaviours) {
            auto* b = static_cast<Behaviour*>(objectTable().get(bh));
            // An earlier hook in this loop may have destroyed this behaviour or deactivated the
            // object again.
            if (!b || b->destroyed_ || !o->activeInHierarchy_) continue;
            create(*b);
            enable(*b);
        }
    }
}

void World::deactivate(GameObject& object) {
    std::vector<Handle> subtree;
    collect(object, subtree);
    for (Handle h : subtree)
        if (GameObject* o = resolve(h)) o->activeInHierarchy_ = false;
    for (Handle h : subtree) {
        GameObject* o = resolve(h);
        if (!o) continue;
        std::vector<Handle> behaviours;
        for (Behaviour* b : o->behaviours_)
            behaviours.push_back(b->handle());
        for (Handle bh : behaviours) {
            auto* b = static_cast<Behaviour*>(objectTable().get(bh));
            if (!b) continue;
            scheduler_.stopAll(bh);  // sequences end with the object's activity
            // Tested again because a hook that ran earlier may have reactivated the object.
            if (!o->activeInHierarchy_) disable(*b);
        }
    }
}

void World::queueFirstFrame(Behaviour& b) {
    // Keeps a behaviour that is disabled and re-enabled before its first frame from being queued
    // twice.
    if (b.startQueued_) return;
    b.startQueued_ = true;
    firstFrameQueue_.push_back(b.handle());
}

void World::runFirstFrames() {
    // Behaviours enabled by an onFirstFrame hook land in the emptied member queue, and the outer
    // loop picks them up in the same tick.
    while (!firstFrameQueue_.empty()) {
        std::vector<Handle> queue;
        queue.swap(firstFrameQueue_);
        for (Handle h : queue) {
            auto* b = static_cast<Behaviour*>(objectTable().get(h));
            if (!b) continue;
            // Cleared even when the behaviour is skipped below, so one that is inactive now can be
            // queued again by its next enable.
            b->startQueued_ = false;
            if (b->started_ || b->destroyed_ || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            b->onFirstFrame();
        }
    }
}

void World::addToLists(Behaviour& b) {
    unsigned hooks = b.typeInfo().hooks();
    if (hooks & kHookFrame) {
        // The slot is the behaviour's index in the list, which lets removal skip a search; -1
        // means not listed.
        b.frameSlot_ = static_cast<int>(frameList_.size());
        frameList_.push_back(&b);
    }
    if (hooks & kHookAfterFrame) {
        b.afterSlot_ = static_cast<int>(afterList_.size());
        afterList_.push_back(&b);
    }
    if (hooks & kHookPhysicsStep) {
        b.physicsSlot_ = static_cast<int>(physicsList_.size());
        physicsList_.push_back(&b);
    }
}

void World::removeFromLists(Behaviour& b) {
    if (b.frameSlot_ >= 0) {
        // Nulled, not erased: a list may be in the middle of runList, and erasing would shift the
        // entries still to come. compact closes the gap later.
        frameList_[b.frameSlot_] = nullptr;
        b.frameSlot_ = -1;
        frameDirty_ = true;
    }
    if (b.afterSlot_ >= 0) {
        afterList_[b.afterSlot_] = nullptr;
        b.afterSlot_ = -1;
        afterDirty_ = true;
    }
    if (b.physicsSlot_ >= 0) {
        physicsList_[b.physicsSlot_] = nullptr;
        b.physicsSlot_ = -1;
        physicsDirty_ = true;
    }
}

void World::runList(std::vector<Behaviour*>& list, void (Behaviour::*hook)()) {
    ++traversing_;
    // The count is fixed up front, so behaviours added by a hook wait for the next pass. Indexing,
    // unlike iterators, survives the vector growing meanwhile.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // An enabled behaviour gets no frame hooks until its onFirstFrame has been called.
        if (b && b->started_) (b->*hook)();
    }
    --traversing_;
}

void World::compact(std::vector<Behaviour*>& list, int Behaviour::*slot) {
    std::size_t out = 0;
    for (Behaviour* b : list) {
        if (!b) continue;
        // Order is kept and slots follow the move: in [A, null, C], C goes from slot 2 to slot 1.
        // This must not run while the list is being traversed.
        b->*slot = static_cast<int>(out);
        list[out++] = b;
    }
    list.resize(out);
}

// ---- Frame ----------------------------------------------------------------------------------

void World::tick() {
    current_ = this;
    const float step = options_.frameStep;
    // Time advances by the configured step, not a measured one. With timeScale at 0 game time
    // stands still while realTime goes on.
    time_.unscaledDeltaTime = step;
    time_.deltaTime = step * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realTime += step;
    // Moves a fifth of the way to the step: from 0.020 towards 0.030 gives 0.022.
    time_.smoothDeltaTime += (step - time_.smoothDeltaTime) * 0.2f;
    ++time_.frameCount;
    scheduler_.setNow(time_.time, time_.realTime);

    for (auto& s : serviceOrder_)
        s->frameStart(*this);
    runFirstFrames();

    // Game time is spent in fixed steps and the rest carries over. A delta of 0.05 with a fixed
    // step of 0.02 runs two steps and leaves 0.01 for the next tick.
    accumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    // The small tolerance keeps rounding from postponing a step that is due. A fixed step of zero
    // must be refused, as the accumulator would never shrink.
    while (accumulator_ + 1e-9 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        accumulator_ -= time_.fixedDeltaTime;
        // Physics hooks that read deltaTime see the fixed step; the frame's own value is put back
        // after each step.
        time_.deltaTime = time_.fixedDeltaTime;
        runList(physicsList_, &Behaviour::onPhysicsStep);
        for (auto& s : serviceOrder_)
            s->physicsStep(*this, time_.fixedDeltaTime);
        time_.deltaTime = frameDelta;
    }
    if (physicsDirty_) compact(physicsList_, &Behaviour::physicsSlot_), physicsDirty_ = false;

    runList(frameList_, &Behaviour::onFrame);
    if (frameDirty_) compact(frameList_, &Behaviour::frameSlot_), frameDirty_ = false;

    scheduler_.run(time_.time, time_.realTime);
    for (auto& s : serviceOrder_)
        s->frameUpdate(*this);

    runList(afterList_, &Behaviour::onAfterFrame);
    if (afterDirty_) compact(afterList_, &Behaviour::afterSlot_), afterDirty_ = false;

    for (auto& s : serviceOrder_)
        s->frameEnd(*this);
    // Last, so objects destroyed during the tick stay valid for the hooks and services above.
    flushDestroyed();
}

void World::applicationPause(bool paused) {
    current_ = this;
    // Gathered first, because a pause hook may change the hierarchy that forEachObject is walking.
    std::vector<Handle> targets;
    forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (Behaviour* b : o.behaviours())
            targets.push_back(b->handle());
    });
    for (Handle h : targets) {
        auto* b = static_cast<Behaviour*>(objectTable().get(h));
        if (b && b->isActiveAndEnabled() && b->created_) b->onApplicationPause(paused);
    }
}

void World::deliverContact(ContactKind kind, GameObject& self, const Contact& contact) {
    if (!self.activeInHierarchy() || self.destroying()) return;
    std::vector<Handle> targets;
    for (Behaviour* b : self.behaviours())
        targets.push_back(b->handle());
    for (Handle h : targets) {
        auto* b = static_cast<Behaviour*>(objectTable().get(h));
        // The enabled flag is not tested: a disabled behaviour that has been created still
        // receives contacts.
        if (!b || b->destroyed_ || !b->created_ || !self.activeInHierarchy()) continue;
        switch (kind) {
            case ContactKind::TriggerEnter:
                b->onTriggerEnter(contact);
                break;
            case ContactKind::TriggerExit:
                b->onTriggerExit(contact);
                break;
            case ContactKind::CollisionEnter:
                b->onCollisionEnter(contact);
                break;
        }
    }
}

// ---- Destruction ----------------------------------------------------------------------------

void World::destroy(GameObject& object, double delay) {
    if (delay > 0) {
        Handle h = object.handle();
        // Captures the handle, not the object, which may be gone when the delay ends. The delay
        // runs on game time, so it stretches or halts with timeScale.
        scheduler_.schedule(h, "destroy", Clock::Game, time_.time + delay, 0, [this, h] {
            if (GameObject* o = resolve(h)) destroy(*o);
        });
        return;
    }
    // Marking covers the whole subtree but only its root is queued, so destroying a child of a
    // doomed object adds nothing.
    if (object.destroying_) return;
    std::vector<Handle> subtree;
    collect(object, subtree);
    for (Handle h : subtree)
        if (GameObject* o = resolve(h)) o->destroying_ = true;
    pendingDestroy_.push_back(object.handle());
}

void World::destroy(Behaviour& b) {
    if (b.destroyed_) return;
    // Only marks it: an enabled behaviour stays in the lists, and keeps getting frame hooks, until
    // the flush.
    b.destroyed_ = true;
    pendingBehaviourDestroy_.push_back(b.handle());
}

void World::destroyNow(GameObject& object) {
    if (traversing()) {
        logWarning("{} destroyed during a frame traversal; it goes at the end of the frame",
                   object.path());
        destroy(object);
        return;
    }
    destroyTree(object);
}

void World::destroyBehaviourNow(Behaviour& b) {
    // onDisable comes before onDestroy, and onDestroy is skipped for a behaviour that never had
    // onCreate.
    disable(b);
    if (b.created_) b.onDestroy();
    scheduler_.cancelAll(b.handle());
    scheduler_.stopAll(b.handle());
    auto& list = b.object_->behaviours_;
    list.erase(std::remove(list.begin(), list.end(), &b), list.end());
    delete &b;
}

void World::destroyTree(GameObject& object) {
    std::vector<Handle> subtree;
    collect(object, subtree);
    for (Handle h : subtree)
        if (GameObject* o = resolve(h)) o->destroying_ = true;
    // Disabled first (pre-order), then destroyed (children before parents).
    for (Handle h : subtree) {
        GameObject* o = resolve(h);
        if (!o) continue;
        o->activeInHierarchy_ = false;
        // Iterates over a copy, since a hook may add to or remove from the object's own list.
        for (Behaviour* b : std::vector<Behaviour*>(o->behaviours_))
            disable(*b);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = resolve(*it);
        if (!o) continue;
        for (Behaviour* b : std::vector<Behaviour*>(o->behaviours_)) {
            if (b->created_ && !b->destroyed_) {
                b->destroyed_ = true;
                b->onDestroy();
            }
            scheduler_.cancelAll(b->handle());
            scheduler_.stopAll(b->handle());
        }
        scheduler_.cancelAll(o->handle());
    }
    // Resolved again because the hooks above may already have removed the object.
    GameObject* root = resolve(subtree.front());
    if (!root) return;
    if (root->parent_) {
        auto& siblings = root->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), root), siblings.end());
        root->forgetWorldPose();
        root->parent_ = nullptr;
    } else {
        removeRoot(*root);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = resolve(*it);
        if (!o) continue;
        auto idx = ownedIndex_.find(o);
        if (idx == ownedIndex_.end()) continue;
        std::size_t i = idx->second;
        ownedIndex_.erase(idx);
        // Taken out of owned_ before it dies, so the table and index are consistent while its
        // destructor runs.
        std::unique_ptr<GameObject> doomed = std::move(owned_[i]);
        if (i + 1 != owned_.size()) {
            // Fills the hole with the last entry: removing slot 1 of 5 moves slot 4 into 1 and
            // updates its index. The order of owned_ therefore means nothing.
            owned_[i] = std::move(owned_.back());
            ownedIndex_[owned_[i].get()] = i;
        }
        owned_.pop_back();
        --objectCount_;
        // The children in the subtree were freed earlier in this reverse loop, so these pointers
        // must not be followed.
        doomed->children_.clear();
        doomed.reset();
    }
}

void World::removeRoot(GameObject& object) {
    // From the back: the newest roots go first when a batch of them is undone, and each goes in
    // constant time.
    auto it = std::find(roots_.rbegin(), roots_.rend(), &object);
    // A reverse iterator's base() lies one element further on; stepping first makes it point at
    // the match itself.
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

void World::flushDestroyed() {
    // Repeats until both queues are empty, because onDisable and onDestroy hooks may queue more.
    while (!pendingDestroy_.empty() || !pendingBehaviourDestroy_.empty()) {
        std::vector<Handle> behaviours;
        behaviours.swap(pendingBehaviourDestroy_);
        // Single behaviours go before objects: destroyTree skips onDestroy for those already
        // marked, while destroyBehaviourNow still calls it.
        for (Handle h : behaviours)
            if (auto* b = static_cast<Behaviour*>(objectTable().get(h))) destroyBehaviourNow(*b);
        std::vector<Handle> objects;
        objects.swap(pendingDestroy_);
        for (Handle h : objects)
            if (GameObject* o = resolve(h)) destroyTree(*o);
    }
}

void World::keepAcrossScenes(GameObject& object) {
    // The mark goes on the root because clearScene looks only at roots, so the entire tree is
    // kept.
    object.root()->persistent_ = true;
}

void World::clearScene() {
    // Services hear of the unload while the scene's objects still exist.
    for (auto& s : serviceOrder_)
        s->sceneUnloading(*this);
    std::vector<Handle> doomed;
    // Listed first, since destroyTree edits roots_.
    for (GameObject* r : roots_)
        if (!r->persistent_) doomed.push_back(r->handle());
    for (Handle h : doomed)
        if (GameObject* o = resolve(h)) destroyTree(*o);
    flushDestroyed();
}

// ---- Finding --------------------------------------------------------------------------------

void World::forEachObject(const std::function<void(GameObject&)>& visit) const {
    // Walks the live child lists, so a visitor must not change the hierarchy.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        visit(o);
        for (GameObject* c : o.children())
            walk(*c);
    };
    for (GameObject* r : roots_)
        walk(*r);
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        // The walk cannot stop early; testing found keeps the first match in pre-order.
        if (!found && o.activeInHierarchy() && !o.destroying() && o.tag() == tag) found = &o;
    });
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && !o.destroying() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

GameObject* World::findIncludingInactive(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.front() == '/') {
        std::string_view rest = nameOrPath.substr(1);
        auto slash = rest.find('/');
        // For "/Farm/Barn/Door" this is "Farm", and "Barn/Door" is then looked up below it. Roots
        // may share a name, so a failed lookup moves on to the next one.
        std::string_view first = rest.substr(0, slash);
        for (GameObject* r : roots_) {
            if (r->name() != first || r->destroying()) continue;
            if (slash == std::string_view::npos) return r;
            if (GameObject* g = r->findChild(rest.substr(slash + 1))) return g;
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (!found && !o.destroying() && o.name() == nameOrPath) found = &o;
    });
    return found;
}

GameObject* World::find(std::string_view nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        GameObject* o = findIncludingInactive(nameOrPath);
        // A path is resolved first and its result then tested for activity. The plain-name search
        // below passes over inactive objects as it goes, so a later active namesake can be found.
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy() && !o.destroying() && o.name() == nameOrPath)
            found = &o;
    });
    return found;
}

}  // namespace engine
