#include "engine/base/log.h"
#include "engine/physics_components/physics_components.h"

namespace engine {

namespace {
std::uint64_t packHandle(Handle h) {
    return (static_cast<std::uint64_t>(h.index) << 32) | h.generation;
}
Handle unpackHandle(std::uint64_t v) {
    return {static_cast<std::uint32_t>(v >> 32), static_cast<std::uint32_t>(v & 0xffffffffu)};
}
// Every body's user id is the handle of the collider that made it (see add), and a handle
// outlives its object only as a handle that finds nothing.
Collider* colliderFromUser(std::uint64_t user) {
    return static_cast<Collider*>(objectTable().get(unpackHandle(user)));
}
}  // namespace

PhysicsSystem::PhysicsSystem() : physics_(std::make_unique<PhysicsWorld>()) {}
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::add(Collider& c) {
    if (c.body_ != kNoBody) return;
    GameObject& o = c.gameObject();
    BodyDesc d;
    d.shape = c.shape();
    d.center = c.center;
    d.position = o.position();
    d.rotation = o.rotation();
    d.scale = o.lossyScale();
    d.isTrigger = c.isTrigger;
    d.layer = o.layer();
    d.userId = packHandle(c.handle());
    bool dynamic = false;
    Rigidbody* rb = o.get<Rigidbody>();
    if (rb && rb->enabled() && o.get<Collider>() == &c) {
        dynamic = true;  // may be switched between kinematic and dynamic later
        d.kind = rb->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
        d.useGravity = rb->useGravity;
        d.mass = rb->mass;
        d.drag = rb->drag;
        d.angularDrag = rb->angularDrag;
        d.freeze = rb->freezeFlags();
    } else if (c.attachedRigidbody()) {
        d.kind = BodyKind::Kinematic;  // a child collider follows its moving parent
    }
    if (const Rigidbody* carrier = c.attachedRigidbody())
        d.group = packHandle(carrier->gameObject().handle());
    Result<BodyId> body = physics_->create(d);
    if (!body) {
        logError("{}: {} could not join the physics world: {}", o.path(), c.typeInfo().name(),
                 body.message());
        return;
    }
    c.body_ = *body;
    if (dynamic) {
        rb->physics_ = physics_.get();
        rb->body_ = c.body_;
    }
    trackedIndex_[c.body_] = tracked_.size();
    physics_->setOwnerSlot(c.body_, static_cast<std::uint32_t>(tracked_.size()));
    tracked_.push_back({c.body_, c.handle(), o.transformStamp(), dynamic, d.group, Quat::identity(),
                        false, Vec3{}});
}

void PhysicsSystem::remove(Collider& c) {
    if (c.body_ == kNoBody) return;
    physics_->destroy(c.body_);
    if (Rigidbody* rb = c.gameObject().get<Rigidbody>(); rb && rb->body_ == c.body_) {
        rb->physics_ = nullptr;
        rb->body_ = kNoBody;
    }
    if (auto it = trackedIndex_.find(c.body_); it != trackedIndex_.end()) {
        const std::size_t at = it->second;
        trackedIndex_.erase(it);
        if (at + 1 != tracked_.size()) {
            tracked_[at] = tracked_.back();
            trackedIndex_[tracked_[at].body] = at;
            physics_->setOwnerSlot(tracked_[at].body, static_cast<std::uint32_t>(at));
        }
        tracked_.pop_back();
    }
    c.body_ = kNoBody;
}

Collider* PhysicsSystem::colliderOf(BodyId id) const {
    auto it = trackedIndex_.find(id);
    if (it == trackedIndex_.end()) return nullptr;
    return static_cast<Collider*>(objectTable().get(tracked_[it->second].collider));
}

void PhysicsSystem::sync(World&) {
    for (Tracked& tracked : tracked_) {
        const BodyId id = tracked.body;
        auto* c = static_cast<Collider*>(objectTable().get(tracked.collider));
        if (!c) continue;
        GameObject& o = c->gameObject();
        std::uint64_t stamp = o.transformStamp();
        if (stamp == tracked.stamp) continue;
        tracked.stamp = stamp;
        if (!tracked.dynamic) {
            // A collider moved by code may have been handed to another carrier.
            const Rigidbody* carrier = c->attachedRigidbody();
            const std::uint64_t group = carrier ? packHandle(carrier->gameObject().handle()) : 0;
            if (group != tracked.group) {
                tracked.group = group;
                physics_->setGroup(id, group);
            }
        }
        physics_->place(id, o.position(), o.rotation());
    }
}

void PhysicsSystem::physicsStep(World& world, float dt) {
    sync(world);
    physics_->step(dt);
    // Moving bodies carry their objects; those asleep throughout the step stay where they are.
    // Each moved body carries its place in tracked_, so no id is looked up here.
    const std::vector<BodyId>& awake = physics_->awakeBodies();
    const std::vector<std::uint32_t>& slots = physics_->awakeSlots();
    const std::vector<BodyTransform>& ended = physics_->awakeTransforms();
    for (std::size_t i = 0; i < awake.size(); ++i) {
        const BodyId id = awake[i];
        const std::uint32_t slot = slots[i];
        if (slot >= tracked_.size() || tracked_[slot].body != id) continue;
        Tracked& tracked = tracked_[slot];
        if (!tracked.dynamic) continue;
        auto* c = static_cast<Collider*>(objectTable().get(tracked.collider));
        if (!c) continue;
        const BodyTransform& t = ended[i];
        GameObject& o = c->gameObject();
        // A body that does not turn (a bullet, a frozen one) only moves its object, and one
        // that stayed put, under parents that stayed put, leaves it as the last write left it.
        const bool unmoved = tracked.hasWritten && tracked.stamp == o.transformStamp();
        if (unmoved && t.rotation == tracked.written) {
            if (t.position == tracked.writtenPosition) continue;
            o.setPosition(t.position);
        } else {
            o.setPositionAndRotation(t.position, t.rotation);
        }
        tracked.written = t.rotation;
        tracked.writtenPosition = t.position;
        tracked.hasWritten = true;
        tracked.stamp = o.transformStamp();
    }
    // Contacts go out only now, after the step, and only between colliders that still exist.
    delivering_.assign(physics_->contacts().begin(), physics_->contacts().end());
    for (const ContactEvent& e : delivering_) {
        Collider* self = colliderFromUser(e.selfUser);
        Collider* other = colliderFromUser(e.otherUser);
        if (!self || !other) continue;
        World::ContactKind kind;
        switch (e.kind) {
            case ContactKind::TriggerEnter:
                kind = World::ContactKind::TriggerEnter;
                break;
            case ContactKind::TriggerExit:
                kind = World::ContactKind::TriggerExit;
                break;
            case ContactKind::CollisionEnter:
                kind = World::ContactKind::CollisionEnter;
                break;
            default:
                continue;
        }
        Contact contact{&other->gameObject(), other, e.point, e.normal, e.relativeSpeed};
        world.deliverContact(kind, self->gameObject(), contact);
        // The rigid body's object hears about its child colliders too.
        if (Rigidbody* rb = self->attachedRigidbody();
            rb && &rb->gameObject() != &self->gameObject())
            world.deliverContact(kind, rb->gameObject(), contact);
    }
}

void PhysicsSystem::sceneUnloading(World&) {}

// Casts again from just beyond each hit that belongs to the ignored object or one of its
// descendants. It gives up with no hit after eight such casts or once the distance is used up.
std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers,
                                                 const GameObject* ignore) const {
    // With a unit direction, the distance travelled and maxDistance are both in world units.
    Vec3 dir = direction.normalized();
    float travelled = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto hit = physics_->raycast(origin + dir * travelled, dir, maxDistance - travelled,
                                     layerMask, hitTriggers);
        if (!hit) return std::nullopt;
        Collider* c = colliderFromUser(hit->userId);
        bool ignored = false;
        if (c && ignore)
            for (const GameObject* o = &c->gameObject(); o; o = o->parent())
                if (o == ignore) ignored = true;
        if (!ignored) {
            // The distance counts from the original origin: an ignored hit at 2 restarts the ray
            // at 2.01, and a hit 3 further on is reported as 5.01. A hit whose collider cannot be
            // found is still returned, with null object and collider.
            RaycastHit out{hit->point, hit->normal, travelled + hit->distance,
                           c ? &c->gameObject() : nullptr, c};
            return out;
        }
        travelled += hit->distance + 0.01f;
        if (travelled >= maxDistance) return std::nullopt;
    }
    return std::nullopt;
}

std::vector<Collider*> PhysicsSystem::overlapSphere(Vec3 center, float radius,
                                                    std::uint32_t layerMask,
                                                    bool includeTriggers) const {
    // Hits whose handle no longer leads to a collider are left out, so the list holds no null
    // pointers.
    std::vector<Collider*> out;
    for (const OverlapHit& h : physics_->overlapSphere(center, radius, layerMask, includeTriggers))
        if (Collider* c = colliderFromUser(h.userId)) out.push_back(c);
    return out;
}

PhysicsSystem* physicsSystem() {
    World* w = World::current();
    return w ? w->service<PhysicsSystem>() : nullptr;
}

}  // namespace engine
