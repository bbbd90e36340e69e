// Stepping: queued pushes and kinematic moves go in, Bullet runs one step, and the pairs in touch
// are compared with the last step's to produce enter and exit events.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "bullet_convert.h"
#include "engine/base/log.h"
#include "world_impl.h"

namespace engine {

namespace {

// A pair not yet in touch starts touching once its closest points meet; Bullet keeps points a
// little apart too, and a pair in touch stays so while it has any, which keeps resting contacts
// from flickering between enter and exit.
constexpr float kTouchDistance = 0.0f;

// Moving bodies are filed with the broadphase this many steps of travel ahead.
constexpr float kLookAheadSteps = 8;

bool anyPositionFrozen(const FreezeFlags& f) {
    return f.positionX || f.positionY || f.positionZ;
}

btVector3 velocityAt(const Body& body, const btVector3& point) {
    const btRigidBody& rigid = *body.rigid;
    // Dynamic bodies have already been slowed by the contact, so use the step's start.
    const bool dynamic = body.kind == BodyKind::Dynamic;
    const btVector3 linear = dynamic ? body.stepLinear : rigid.getLinearVelocity();
    const btVector3 angular = dynamic ? body.stepAngular : rigid.getAngularVelocity();
    return linear + angular.cross(point - rigid.getCenterOfMassPosition());
}

void addPairEvents(std::vector<ContactEvent>& events, const TouchingPair& pair, bool entering) {
    const ContactKind kind =
        pair.trigger ? (entering ? ContactKind::TriggerEnter : ContactKind::TriggerExit)
                     : (entering ? ContactKind::CollisionEnter : ContactKind::CollisionExit);
    const float speed = entering ? pair.speed : 0.0f;
    events.push_back(
        {kind, pair.a, pair.b, pair.userA, pair.userB, pair.point, pair.normal, speed});
    events.push_back(
        {kind, pair.b, pair.a, pair.userB, pair.userA, pair.point, -pair.normal, speed});
}

}  // namespace

void PhysicsWorld::Impl::beginStep() {
    if (layersChanged) {
        layersChanged = false;
        for (Body* body : bodiesInIdOrder())
            refresh(*body);
    }
    for (BodyId id : pendingBodies) {
        Body* body = find(id);
        if (!body) continue;
        body->pending = false;
        btRigidBody* rigid = body->rigid.get();
        if (body->enabled && body->kind == BodyKind::Dynamic) {
            if (body->impulse != Vec3{}) rigid->applyCentralImpulse(toBt(body->impulse));
            if (body->force != Vec3{}) rigid->applyCentralForce(toBt(body->force));
            if (body->torque != Vec3{}) rigid->applyTorque(toBt(body->torque));
            rigid->activate(true);
        }
        if (body->enabled && body->kind == BodyKind::Kinematic && body->kinematicTarget) {
            // Bullet infers the kinematic velocity from the previous transform to this one.
            rigid->setWorldTransform(*body->kinematicTarget);
        }
        body->impulse = body->force = body->torque = Vec3{};
        body->kinematicTarget.reset();
    }
    pendingBodies.clear();

    // Fast bodies are swept only where their layer has something solid to hit: a bullet that
    // meets nothing but triggers would pay for a sweep through the whole broadphase every step.
    const std::uint32_t solid = solidLayers();
    for (Body* body : moving) {
        btRigidBody* rigid = body->rigid.get();
        body->stepLinear = rigid->getLinearVelocity();
        body->stepAngular = rigid->getAngularVelocity();
        body->stepOrigin = rigid->getWorldTransform().getOrigin();
        body->awakeAtStart = rigid->isActive();
        const bool canHit = layerMatrix[std::size_t(body->layer)] & solid;
        rigid->setCcdMotionThreshold(canHit ? 0.5f * body->shape->thinnest : 0.0f);
    }
}

void PhysicsWorld::Impl::endStep() {
    // Asleep at the start and still asleep: not moved. Woken during the step or fallen asleep at
    // its end: moved. Where each moved body ended is read here, while its record is at hand.
    awake.clear();
    awakeSlots.clear();
    awakeTransforms.clear();
    for (Body* body : moving) {
        if (anyPositionFrozen(body->freeze)) holdFrozenAxes(*body);
        if (body->awakeAtStart || body->rigid->isActive()) {
            awake.push_back(body->id);
            awakeSlots.push_back(body->ownerSlot);
            awakeTransforms.push_back(callerTransform(*body));
        }
    }
}

void PhysicsWorld::Impl::holdFrozenAxes(Body& body) {
    // The solver honours the freeze factors, but small drift from positional correction would
    // add up over a long game; frozen coordinates are put back exactly.
    btRigidBody* rigid = body.rigid.get();
    btTransform t = rigid->getWorldTransform();
    btVector3 origin = t.getOrigin();
    btVector3 v = rigid->getLinearVelocity();
    for (int axis = 0; axis < 3; ++axis) {
        const bool frozen = axis == 0   ? body.freeze.positionX
                            : axis == 1 ? body.freeze.positionY
                                        : body.freeze.positionZ;
        if (!frozen) continue;
        origin[axis] = body.stepOrigin[axis];
        v[axis] = 0;
    }
    t.setOrigin(origin);
    rigid->setWorldTransform(t);
    rigid->setInterpolationWorldTransform(t);
    rigid->setLinearVelocity(v);
}

void PhysicsWorld::Impl::collectContacts() {
    // The last step's list is kept as this step's scratch, so a step allocates nothing once warm.
    std::vector<TouchingPair>& now = touchingScratch;
    now.clear();
    const int manifolds = dispatcher.getNumManifolds();
    now.reserve(std::size_t(manifolds));
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const Body* a = bodyOf(manifold->getBody0());
        const Body* b = bodyOf(manifold->getBody1());
        if (!a || !b || a == b) continue;
        int deepest = 0;
        for (int j = 1; j < count; ++j)
            if (manifold->getContactPoint(j).getDistance() <
                manifold->getContactPoint(deepest).getDistance())
                deepest = j;
        const btManifoldPoint& point = manifold->getContactPoint(deepest);
        btVector3 normal = point.m_normalWorldOnB;  // from body1 towards body0
        if (a->id > b->id) {
            std::swap(a, b);
            normal = -normal;
        }
        TouchingPair pair;
        pair.a = a->id;
        pair.b = b->id;
        const auto before = std::lower_bound(touching.begin(), touching.end(), pair);
        const bool wasTouching = before != touching.end() && !(pair < *before);
        // Neither side moved: whatever the pair was, it still is.
        if (!a->rigid->isActive() && !b->rigid->isActive()) {
            if (wasTouching) now.push_back(*before);
            continue;
        }
        if (!wasTouching && point.getDistance() > kTouchDistance) continue;
        const btVector3 where = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
        pair.userA = a->userId;
        pair.userB = b->userId;
        pair.trigger = a->isTrigger || b->isTrigger;
        pair.point = fromBt(where);
        pair.normal = fromBt(normal.fuzzyZero() ? btVector3(0, 1, 0) : normal.normalized());
        pair.speed = float((velocityAt(*a, where) - velocityAt(*b, where)).length());
        now.push_back(pair);
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(),
                          [](const TouchingPair& x, const TouchingPair& y) {
                              return x.a == y.a && x.b == y.b;
                          }),
              now.end());

    events.clear();
    auto before = touching.begin();
    auto after = now.begin();
    while (before != touching.end() || after != now.end()) {
        if (after == now.end() || (before != touching.end() && *before < *after)) {
            addPairEvents(events, *before++, false);
        } else if (before == touching.end() || *after < *before) {
            addPairEvents(events, *after++, true);
        } else {
            ++before;
            ++after;
        }
    }
    std::sort(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
        return std::tie(x.self, x.other, x.kind) < std::tie(y.self, y.other, y.kind);
    });
    touching.swap(now);
}

void PhysicsWorld::step(float dt) {
    if (!(std::isfinite(dt) && dt > 0)) {
        logWarning("physics: step({}) ignored; the step must be a positive number of seconds", dt);
        impl_->events.clear();
        impl_->awake.clear();
        impl_->awakeSlots.clear();
        impl_->awakeTransforms.clear();
        return;
    }
    impl_->beginStep();
    impl_->world->setLookAhead(kLookAheadSteps * dt);
    // No substeps: the caller's fixed step is the step.
    impl_->world->stepSimulation(dt, 0, dt);
    impl_->endStep();
    impl_->collectContacts();
    impl_->moveGrid.invalidateAfterStep(impl_->world->filing());
}

const std::vector<ContactEvent>& PhysicsWorld::contacts() const {
    return impl_->events;
}

const std::vector<BodyId>& PhysicsWorld::awakeBodies() const {
    return impl_->awake;
}

const std::vector<std::uint32_t>& PhysicsWorld::awakeSlots() const {
    return impl_->awakeSlots;
}

const std::vector<BodyTransform>& PhysicsWorld::awakeTransforms() const {
    return impl_->awakeTransforms;
}

}  // namespace engine
