// Body bookkeeping shared by the world's calls: filing bodies with Bullet and keeping Bullet's
// flags in line with ours.
#include "world_impl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bullet_convert.h"
#include "engine/base/log.h"

namespace engine {

namespace {
constexpr int kSolverIterations = 10;
// Spare records and shapes kept at most, so a scene's worth of destroyed bodies is not held.
constexpr std::size_t kMostSpares = 1024;

std::optional<ShapeKey> keyOf(const Shape& shape, Vec3 scale) {
    switch (shape.kind) {
        case ShapeKind::Box:
            return ShapeKey{shape.kind, shape.halfExtents, 0, 0, scale};
        case ShapeKind::Sphere:
            return ShapeKey{shape.kind, {}, shape.radius, 0, scale};
        case ShapeKind::Capsule:
        case ShapeKind::Cylinder:
            return ShapeKey{shape.kind, {}, shape.radius, shape.height, scale};
        case ShapeKind::Mesh:
        case ShapeKind::Terrain:
            break;  // built from data of their own: not kept
    }
    return std::nullopt;
}
// Moving bodies' broadphase bounds reach half their size ahead along their motion, so a falling
// or rolling body re-files itself every few steps rather than every step.
constexpr btScalar kBoundsPrediction = 0.5f;
}  // namespace

PhysicsWorld::Impl::Impl() {
    // All bits set: at the start every layer meets every other.
    layerMatrix.fill(0xFFFFFFFFu);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    broadphase.setVelocityPrediction(kBoundsPrediction);
    // The world borrows the dispatcher, broadphase, solver and configuration, which are members
    // and so outlive it.
    world = std::make_unique<SteppingWorld>(&dispatcher, &broadphase, &solver, &configuration);
    world->getSolverInfo().m_numIterations = kSolverIterations;
    // Static bodies only move when teleported, and then their bounds are refreshed by hand.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(btVector3(0, -9.81f, 0));
}

// Bodies leave the world before they are freed, since the world holds raw pointers to them.
// Disabled bodies are not in it and are skipped. The world then goes while the members it uses
// still exist.
PhysicsWorld::Impl::~Impl() {
    for (Body* body : bodiesInIdOrder())
        if (body->enabled) world->removeRigidBody(body->rigid.get());
    bodies.clear();
    world.reset();
}

// The map's own order is unspecified, so the pointers are sorted by id. Each call builds and sorts
// a new list, and its pointers last only as long as the bodies do.
std::vector<Body*> PhysicsWorld::Impl::bodiesInIdOrder() const {
    std::vector<Body*> out;
    out.reserve(bodies.size());
    for (const auto& [id, body] : bodies)
        out.push_back(body.get());
    std::sort(out.begin(), out.end(), [](const Body* a, const Body* b) { return a->id < b->id; });
    return out;
}

std::size_t ShapeKeyHash::operator()(const ShapeKey& k) const {
    std::size_t h = std::hash<int>()(int(k.kind));
    for (float v : {k.halfExtents.x, k.halfExtents.y, k.halfExtents.z, k.radius, k.height,
                    k.scale.x, k.scale.y, k.scale.z})
        h = h * 1099511628211u ^ std::hash<float>()(v);
    return h;
}

std::unique_ptr<Body> PhysicsWorld::Impl::takeBody() {
    if (spareBodies.empty()) return std::make_unique<Body>();
    std::unique_ptr<Body> body = std::move(spareBodies.back());
    spareBodies.pop_back();
    return body;
}

void PhysicsWorld::Impl::keepSpare(std::unique_ptr<Body> body) {
    if (body->shape && spareShapeCount < kMostSpares)
        if (const std::optional<ShapeKey> key = keyOf(body->shapeDesc, body->scale)) {
            spareShapes[*key].push_back(std::move(body->shape));
            ++spareShapeCount;
        }
    if (spareBodies.size() >= kMostSpares) return;
    std::unique_ptr<btRigidBody> rigid = std::move(body->rigid);
    *body = Body{};
    body->rigid = std::move(rigid);
    spareBodies.push_back(std::move(body));
}

std::unique_ptr<CollisionShape> PhysicsWorld::Impl::takeShape(const Shape& shape, Vec3 scale,
                                                              bool movable) {
    if (const std::optional<ShapeKey> key = keyOf(shape, scale)) {
        auto it = spareShapes.find(*key);
        if (it != spareShapes.end() && !it->second.empty()) {
            std::unique_ptr<CollisionShape> kept = std::move(it->second.back());
            it->second.pop_back();
            --spareShapeCount;
            return kept;
        }
    }
    return buildCollisionShape(shape, scale, movable);
}

Body* PhysicsWorld::Impl::find(BodyId id) const {
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : it->second.get();
}

// Still returns null after the warning, so the caller has to check.
Body* PhysicsWorld::Impl::require(BodyId id, const char* call) const {
    Body* body = find(id);
    if (!body) logWarning("physics: {} on body {}, which does not exist", call, id);
    return body;
}

void PhysicsWorld::Impl::addToWorld(Body& body) {
    btRigidBody* rigid = body.rigid.get();
    body.filed = false;
    moveGrid.invalidate();
    applyGravityFlag(body);
    world->addRigidBody(rigid, int(1u << body.layer), -1);
    if (body.kind == BodyKind::Kinematic) rigid->forceActivationState(DISABLE_DEACTIVATION);
    if (body.kind == BodyKind::Dynamic) rigid->activate(true);
    // Adding resets a body's gravity to the world's; ours may be off.
    applyGravityFlag(body);
    if (!body.isTrigger) ++solidBodies[std::size_t(body.layer)];
    if (body.isTrigger || body.kind == BodyKind::Dynamic) {
        ++pairPartners[std::size_t(body.layer)];
        partnerLayers |= 1u << body.layer;
    }
    if (body.kind == BodyKind::Dynamic) {
        body.movingSlot = int(moving.size());
        moving.push_back(&body);
    }
}

void PhysicsWorld::Impl::removeFromWorld(Body& body) {
    world->removeRigidBody(body.rigid.get());
    moveGrid.invalidate();
    if (!body.isTrigger) --solidBodies[std::size_t(body.layer)];
    if ((body.isTrigger || body.kind == BodyKind::Dynamic) &&
        --pairPartners[std::size_t(body.layer)] == 0)
        partnerLayers &= ~(1u << body.layer);
    if (body.movingSlot >= 0) {
        Body* last = moving.back();
        moving[std::size_t(body.movingSlot)] = last;
        last->movingSlot = body.movingSlot;
        moving.pop_back();
        body.movingSlot = -1;
    }
}

// One bit per occupied layer: solid bodies in layers 0 and 3 give 1 | 8 = 9.
std::uint32_t PhysicsWorld::Impl::solidLayers() const {
    std::uint32_t mask = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (solidBodies[std::size_t(layer)] > 0) mask |= 1u << layer;
    return mask;
}

void PhysicsWorld::Impl::refresh(Body& body) {
    // A disabled body is not in the world, so there is nothing to take out.
    if (!body.enabled) return;
    removeFromWorld(body);
    addToWorld(body);
}

void PhysicsWorld::Impl::applyMass(Body& body) {
    btRigidBody* rigid = body.rigid.get();
    if (body.kind != BodyKind::Dynamic) {
        // Bullet reads zero mass as immovable, which is right for both static and kinematic
        // bodies.
        rigid->setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        body.shape->shape->calculateLocalInertia(body.mass, inertia);
        rigid->setMassProps(body.mass, inertia);
    }
    // The world-space inertia is derived from the values just set and the body's rotation, so it
    // would be stale without this.
    rigid->updateInertiaTensor();
}

// The mass has to come first: Bullet marks any massless body static, and the lines after it
// replace that mark with the one for the kind. A kinematic body thus ends up with the kinematic
// flag alone. Flags outside the three cleared here are kept.
void PhysicsWorld::Impl::applyKind(Body& body) {
    btRigidBody* rigid = body.rigid.get();
    applyMass(body);  // sets or clears Bullet's static flag by mass
    int flags = rigid->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (body.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid->setCollisionFlags(flags);

    if (body.kind == BodyKind::Dynamic) {
        // Sweep fast bodies so a step's travel cannot carry them through thin things.
        const float thinnest = body.shape->thinnest;
        // With thinnest at 0.2, the sweep starts once a step moves the body more than 0.1, using a
        // sphere of radius 0.08.
        rigid->setCcdMotionThreshold(0.5f * thinnest);
        rigid->setCcdSweptSphereRadius(0.4f * thinnest);
        // Forced, because a plain state change is ignored while deactivation is disabled, and a
        // body that was kinematic would then never sleep.
        rigid->forceActivationState(ACTIVE_TAG);
        rigid->setDeactivationTime(0);
    } else {
        // Zero turns the sweep off. The velocities are cleared too, so that speed from a dynamic
        // past does not linger.
        rigid->setCcdMotionThreshold(0);
        rigid->setLinearVelocity(btVector3(0, 0, 0));
        rigid->setAngularVelocity(btVector3(0, 0, 0));
        if (body.kind == BodyKind::Kinematic) rigid->forceActivationState(DISABLE_DEACTIVATION);
    }
    applyFreeze(body);
}

void PhysicsWorld::Impl::applyFreeze(Body& body) {
    btRigidBody* rigid = body.rigid.get();
    const FreezeFlags& f = body.freeze;
    // A frozen axis gets factor 0 and a free one 1.
    const btVector3 linear(f.positionX ? 0 : 1, f.positionY ? 0 : 1, f.positionZ ? 0 : 1);
    const btVector3 angular(f.rotationX ? 0 : 1, f.rotationY ? 0 : 1, f.rotationZ ? 0 : 1);
    rigid->setLinearFactor(linear);
    rigid->setAngularFactor(angular);
    if (body.kind == BodyKind::Dynamic) {
        // The factors only scale later changes in velocity, so speed already held on a frozen axis
        // must be removed here. Freezing positionY turns (3, -2, 1) into (3, 0, 1).
        rigid->setLinearVelocity(rigid->getLinearVelocity() * linear);
        rigid->setAngularVelocity(rigid->getAngularVelocity() * angular);
    }
}

void PhysicsWorld::Impl::applyGravityFlag(Body& body) {
    btRigidBody* rigid = body.rigid.get();
    if (body.useGravity) {
        // The flag decides whether a later change of the world's gravity reaches this body, and
        // the gravity set next is what acts on it now. Both must agree.
        rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(world->getGravity());
    } else {
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(btVector3(0, 0, 0));
    }
}

// The pending flag keeps a body from being listed twice. The list holds ids, which can be looked
// up again, rather than pointers that could dangle.
void PhysicsWorld::Impl::queue(Body& body) {
    if (body.pending) return;
    body.pending = true;
    pendingBodies.push_back(body.id);
}

void PhysicsWorld::Impl::wakeAround(const btCollisionObject& object) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            const Body* body = bodyOf(other);
            if (body && body->kind == BodyKind::Dynamic) other->activate(true);
            return true;
        }
    } waker;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    // Compares against the boxes stored in the broadphase, which can be larger than the shapes, so
    // a body that is near but not touching may be woken as well.
    broadphase.aabbTest(lo, hi, waker);
}

btTransform PhysicsWorld::Impl::bulletTransform(const Body& body, Vec3 position,
                                                Quat rotation) const {
    if (!body.placedRotation || std::memcmp(&*body.placedRotation, &rotation, sizeof(Quat)) != 0) {
        const btQuaternion q = toBt(rotation.normalized());
        body.placedRotation = rotation;
        body.placedBasis.setRotation(q);
        body.placedOffset = quatRotate(q, toBt(body.offset));
    }
    return btTransform(body.placedBasis, toBt(position) + body.placedOffset);
}

BodyTransform PhysicsWorld::Impl::callerTransform(const Body& body) const {
    const btTransform& t = body.rigid->getWorldTransform();
    // Most moving bodies that are read often (bullets, walkers) do not turn: their rotation is
    // worked out from the basis once and kept while the basis stays the same.
    if (!body.readRotation || !(t.getBasis() == body.readBasis)) {
        body.readBasis = t.getBasis();
        body.readRotation = t.getRotation();
    }
    const btQuaternion& q = *body.readRotation;
    if (body.offset == Vec3{}) return {fromBt(t.getOrigin()), fromBt(q)};
    return {fromBt(t.getOrigin() - quatRotate(q, toBt(body.offset))), fromBt(q)};
}

}  // namespace engine
