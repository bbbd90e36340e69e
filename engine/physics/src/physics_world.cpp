// PhysicsWorld's calls on bodies: creating, destroying and changing them.
#include <cmath>

#include "bullet_convert.h"
#include "engine/base/log.h"
#include "world_impl.h"

namespace engine {

namespace {

// Guards the values callers pass in: one NaN or infinity stored in a body would spread through the
// solver to whatever it touches.
bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

const char* kindName(BodyKind kind) {
    switch (kind) {
        case BodyKind::Static:
            return "static";
        case BodyKind::Dynamic:
            return "dynamic";
        case BodyKind::Kinematic:
            return "kinematic";
    }
    // Reached only by a value outside the cases above; leaving out a default lets the compiler
    // warn when a kind is added.
    return "?";
}

// Bullet's damping keeps v * (1 - d)^seconds; this makes our drag an exponential decay rate.
float dampingFor(float drag) {
    // With drag 0.5, d is about 0.393, and after two seconds (1 - d)^2 leaves about 0.368 of the
    // speed, which is exp(-0.5 * 2). The result stays within 0..1, and a NaN drag gives 0.
    return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f;
}

// The same for every body. Bullet by default multiplies the two sides, so a pair slides with 0.6 *
// 0.6 = 0.36.
constexpr float kFriction = 0.6f;

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Result<BodyId> PhysicsWorld::create(const BodyDesc& desc) {
    if (desc.layer < 0 || desc.layer > 31) {
        return Status::failure(fmt::format(
            "physics: body for user {} has layer {}, layers are 0..31", desc.userId, desc.layer));
    }
    if (Status shape = checkShape(desc.shape, desc.scale); !shape) {
        return Status::failure(
            fmt::format("physics: body for user {} not created: {}", desc.userId, shape.message()));
    }
    if (!finite(desc.position) || !finite(desc.rotation) || !finite(desc.center)) {
        return Status::failure(fmt::format(
            "physics: body for user {} has a position, rotation or centre that is not finite",
            desc.userId));
    }

    std::unique_ptr<Body> body = impl_->takeBody();
    body->id = impl_->nextId++;
    body->userId = desc.userId;
    body->group = desc.group;
    body->kind = desc.kind;
    body->isTrigger = desc.isTrigger;
    body->useGravity = desc.useGravity;
    body->layer = desc.layer;
    body->freeze = desc.freeze;
    body->shapeDesc = desc.shape;
    body->scale = desc.scale;
    body->userCenter = desc.center;
    body->mass = desc.mass;
    if (desc.shape.kind == ShapeKind::Terrain && desc.kind != BodyKind::Static) {
        logWarning("physics: terrain body for user {} asked to be {}; terrain is always static",
                   desc.userId, kindName(desc.kind));
        body->kind = BodyKind::Static;
    }
    if (!(std::isfinite(desc.mass) && desc.mass > 0)) {
        if (body->kind == BodyKind::Dynamic)
            logWarning("physics: body for user {} has mass {}, using 1", desc.userId, desc.mass);
        body->mass = 1;
    }

    body->shape = impl_->takeShape(desc.shape, desc.scale, body->kind == BodyKind::Dynamic);
    body->offset = scale(desc.center + body->shape->shapeOrigin, desc.scale);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body->shape->shape.get());
    info.m_friction = kFriction;
    info.m_linearDamping = dampingFor(std::max(desc.drag, 0.0f));
    info.m_angularDamping = dampingFor(std::max(desc.angularDrag, 0.0f));
    if (body->rigid) {
        // A spare record's library body: rebuilt in its own storage.
        btRigidBody* storage = body->rigid.release();
        storage->~btRigidBody();
        body->rigid.reset(new (storage) btRigidBody(info));
    } else {
        body->rigid = std::make_unique<btRigidBody>(info);
    }
    body->rigid->setUserPointer(body.get());
    if (desc.shape.kind == ShapeKind::Sphere) {
        // A sphere's spin feels no gyroscopic torque; the library would still solve for it.
        body->rigid->setFlags(body->rigid->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
    const btTransform t = impl_->bulletTransform(*body, desc.position, desc.rotation);
    body->rigid->setWorldTransform(t);
    body->rigid->setInterpolationWorldTransform(t);
    impl_->applyKind(*body);
    impl_->addToWorld(*body);

    const BodyId id = body->id;
    impl_->bodies.emplace(id, std::move(body));
    return id;
}

void PhysicsWorld::destroy(BodyId id) {
    Body* body = impl_->require(id, "destroy");
    if (!body) return;
    // Pairs it was in are reported as exits at the next step, from the last known state.
    if (body->enabled) impl_->removeFromWorld(*body);
    auto it = impl_->bodies.find(id);
    std::unique_ptr<Body> record = std::move(it->second);
    impl_->bodies.erase(it);
    impl_->keepSpare(std::move(record));
}

bool PhysicsWorld::exists(BodyId id) const {
    return impl_->find(id) != nullptr;
}
std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    Body* body = impl_->require(id, "setEnabled");
    // Repeating the current state must do nothing, or the body would be added to the world or
    // removed from it twice.
    if (!body || body->enabled == enabled) return;
    body->enabled = enabled;
    if (enabled) {
        impl_->addToWorld(*body);
    } else {
        impl_->removeFromWorld(*body);
    }
}

bool PhysicsWorld::enabled(BodyId id) const {
    Body* body = impl_->find(id);
    return body && body->enabled;
}

void PhysicsWorld::setTransform(BodyId id, Vec3 position, Quat rotation) {
    Body* body = impl_->require(id, "setTransform");
    if (body) impl_->setTransform(*body, position, rotation);
}

void PhysicsWorld::place(BodyId id, Vec3 position, Quat rotation) {
    Body* body = impl_->require(id, "place");
    if (!body) return;
    if (body->kind == BodyKind::Kinematic) {
        impl_->moveKinematic(*body, position, rotation);
    } else {
        impl_->setTransform(*body, position, rotation);
    }
}

void PhysicsWorld::Impl::setTransform(Body& body, Vec3 position, Quat rotation) {
    if (!finite(position) || !finite(rotation)) {
        logWarning("physics: setTransform on body {} with a non-finite value ignored", body.id);
        return;
    }
    const btTransform t = bulletTransform(body, position, rotation);
    btRigidBody* rigid = body.rigid.get();
    rigid->setWorldTransform(t);
    rigid->setInterpolationWorldTransform(t);  // a jump, not a move: no velocity from it
    body.kinematicTarget.reset();
    body.filed = false;
    if (body.enabled) {
        world->updateSingleAabb(rigid);
        moveGrid.invalidate();
        if (body.kind == BodyKind::Dynamic) rigid->activate(true);
        // Nothing would look at a static body landing on sleeping ones; wake them.
        if (body.kind == BodyKind::Static) wakeAround(*rigid);
    }
}

BodyTransform PhysicsWorld::transform(BodyId id) const {
    Body* body = impl_->require(id, "transform");
    // An unknown id gives a default transform; call exists first where that matters.
    return body ? impl_->callerTransform(*body) : BodyTransform{};
}

void PhysicsWorld::moveKinematic(BodyId id, Vec3 position, Quat rotation) {
    Body* body = impl_->require(id, "moveKinematic");
    if (!body) return;
    if (body->kind != BodyKind::Kinematic) {
        logWarning("physics: moveKinematic on body {}, which is {}", id, kindName(body->kind));
        return;
    }
    impl_->moveKinematic(*body, position, rotation);
}

void PhysicsWorld::Impl::moveKinematic(Body& body, Vec3 position, Quat rotation) {
    if (!finite(position) || !finite(rotation)) {
        logWarning("physics: moveKinematic on body {} with a non-finite value ignored", body.id);
        return;
    }
    body.kinematicTarget = bulletTransform(body, position, rotation);
    queue(body);
}

// Switches between kinematic and dynamic by taking the body out of the world, changing it and
// adding it back, because the pairs it may form depend on its kind. A static body passed here
// becomes kinematic or dynamic too.
void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    Body* body = impl_->require(id, "setKinematic");
    if (!body) return;
    const BodyKind wanted = kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    if (body->kind == wanted) return;
    if (body->shapeDesc.kind == ShapeKind::Terrain) {
        logWarning("physics: setKinematic on terrain body {} ignored; terrain is always static",
                   id);
        return;
    }
    if (body->enabled) impl_->removeFromWorld(*body);
    const bool wasDynamic = body->kind == BodyKind::Dynamic;
    body->kind = wanted;
    // The shape is rebuilt only when the body crosses between dynamic and not dynamic; going from
    // static to kinematic keeps the triangles.
    if (body->shapeDesc.kind == ShapeKind::Mesh && wasDynamic != (wanted == BodyKind::Dynamic)) {
        // Moving bodies collide with a mesh's hull, still ones with its triangles.
        body->shape =
            buildCollisionShape(body->shapeDesc, body->scale, wanted == BodyKind::Dynamic);
        // The rigid body holds a plain pointer to its shape, so it has to be pointed at the new
        // one after every rebuild.
        body->rigid->setCollisionShape(body->shape->shape.get());
    }
    // A kinematic body's velocity (from its last move) carries over when it turns dynamic.
    const btVector3 linear = body->rigid->getLinearVelocity();
    // Both velocities are read before applyKind changes the rigid body, and written back after it.
    const btVector3 angular = body->rigid->getAngularVelocity();
    body->kinematicTarget.reset();
    impl_->applyKind(*body);
    if (wanted == BodyKind::Dynamic) {
        // The factor is 0 on a frozen axis: with factor (1, 0, 1), a velocity of (3, 2, 0) carries
        // over as (3, 0, 0).
        body->rigid->setLinearVelocity(linear * body->rigid->getLinearFactor());
        body->rigid->setAngularVelocity(angular * body->rigid->getAngularFactor());
    }
    if (body->enabled) impl_->addToWorld(*body);
}

void PhysicsWorld::setPushesBodies(BodyId id, bool pushes) {
    Body* body = impl_->require(id, "setPushesBodies");
    if (!body || body->pushesBodies == pushes) return;
    body->pushesBodies = pushes;
    // PairFilter drops a pair without a trigger when either side has this flag off, so the body is
    // refreshed for the new answer to reach pairs that already exist. Pairs with a trigger ignore
    // the flag.
    impl_->refresh(*body);
}

void PhysicsWorld::setGroup(BodyId id, std::uint64_t group) {
    Body* body = impl_->require(id, "setGroup");
    if (!body || body->group == group) return;
    body->group = group;
    impl_->moveGrid.invalidate();  // it files each body's group
}

bool PhysicsWorld::isKinematic(BodyId id) const {
    Body* body = impl_->find(id);
    return body && body->kind == BodyKind::Kinematic;
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    Body* body = impl_->require(id, "setUseGravity");
    if (!body) return;
    body->useGravity = useGravity;
    impl_->applyGravityFlag(*body);
    // A sleeping body is not simulated, so without waking it would hang in place after gravity is
    // turned on.
    if (body->enabled && body->kind == BodyKind::Dynamic) body->rigid->activate(true);
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    Body* body = impl_->require(id, "setMass");
    if (!body) return;
    if (!(std::isfinite(mass) && mass > 0)) {
        logWarning("physics: setMass({}) on body {} ignored; mass must be positive", mass, id);
        return;
    }
    body->mass = mass;
    // For static and kinematic bodies the value is only remembered.
    if (body->kind == BodyKind::Dynamic) impl_->applyMass(*body);
}

void PhysicsWorld::setFreeze(BodyId id, FreezeFlags freeze) {
    Body* body = impl_->require(id, "setFreeze");
    if (!body) return;
    // Kept as well as applied, because endStep reads the flags after every step to put frozen
    // coordinates back exactly.
    body->freeze = freeze;
    impl_->applyFreeze(*body);
}

void PhysicsWorld::setDrag(BodyId id, float drag, float angularDrag) {
    Body* body = impl_->require(id, "setDrag");
    if (!body) return;
    body->rigid->setDamping(dampingFor(std::max(drag, 0.0f)),
                            dampingFor(std::max(angularDrag, 0.0f)));
}

void PhysicsWorld::setOwnerSlot(BodyId id, std::uint32_t slot) {
    if (Body* body = impl_->require(id, "setOwnerSlot")) body->ownerSlot = slot;
}

std::uint64_t PhysicsWorld::userId(BodyId id) const {
    Body* body = impl_->require(id, "userId");
    // An unknown id gives 0, which create also accepts as a real user id, so 0 alone does not
    // prove that the body is missing.
    return body ? body->userId : 0;
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
    Body* body = impl_->require(id, "velocity");
    // Impulses and forces still waiting for the next step are not included.
    return body ? fromBt(body->rigid->getLinearVelocity()) : Vec3{};
}

// Takes effect at once, while pushes wait: an impulse queued before this call is still added on
// top at the next step. Calls on bodies that are not dynamic are ignored without a warning.
void PhysicsWorld::setVelocity(BodyId id, Vec3 velocity) {
    Body* body = impl_->require(id, "setVelocity");
    if (!body || body->kind != BodyKind::Dynamic || !finite(velocity)) return;
    body->rigid->setLinearVelocity(toBt(velocity) * body->rigid->getLinearFactor());
    if (body->enabled) body->rigid->activate(true);
}

Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    Body* body = impl_->require(id, "angularVelocity");
    return body ? fromBt(body->rigid->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vec3 radiansPerSecond) {
    Body* body = impl_->require(id, "setAngularVelocity");
    if (!body || body->kind != BodyKind::Dynamic || !finite(radiansPerSecond)) return;
    // The angular factor cancels spin about locked axes, as the linear factor does for movement in
    // setVelocity.
    body->rigid->setAngularVelocity(toBt(radiansPerSecond) * body->rigid->getAngularFactor());
    if (body->enabled) body->rigid->activate(true);
}

// Impulses add up until the next step, which applies the sum once and clears it. The kind is not
// checked here: a body that is disabled or not dynamic when the step begins loses what was queued.
void PhysicsWorld::addImpulse(BodyId id, Vec3 impulse) {
    Body* body = impl_->require(id, "addImpulse");
    if (!body || !finite(impulse)) return;
    body->impulse += impulse;
    impl_->queue(*body);
}

// The sum lasts for one step, so a steady push needs a call before each. Unlike an impulse it is
// spread over the step's time: on mass 2 with a 0.02 s step, a force of 10 adds 0.1 to the speed,
// an impulse of 10 adds 5.
void PhysicsWorld::addForce(BodyId id, Vec3 force) {
    Body* body = impl_->require(id, "addForce");
    if (!body || !finite(force)) return;
    body->force += force;
    impl_->queue(*body);
}

// Goes into the same sum as addForce. The direction is fixed at the call, so turning the body
// before the step does not turn the force.
void PhysicsWorld::addRelativeForce(BodyId id, Vec3 localForce) {
    Body* body = impl_->require(id, "addRelativeForce");
    if (!body || !finite(localForce)) return;
    // Turned into world space now, by the rotation the caller sees.
    body->force +=
        fromBt(quatRotate(body->rigid->getWorldTransform().getRotation(), toBt(localForce)));
    impl_->queue(*body);
}

void PhysicsWorld::addTorque(BodyId id, Vec3 torque) {
    Body* body = impl_->require(id, "addTorque");
    if (!body || !finite(torque)) return;
    body->torque += torque;
    impl_->queue(*body);
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        logWarning("physics: setLayerCollision({}, {}) ignored; layers are 0..31", layerA, layerB);
        return;
    }
    // The matrix must stay symmetric, because the pair filter reads only the row of whichever body
    // comes first. For layers 2 and 5 this changes bit 5 of row 2 and bit 2 of row 5.
    auto set = [&](int a, int b) {
        if (collide)
            impl_->layerMatrix[a] |= 1u << b;
        else
            impl_->layerMatrix[a] &= ~(1u << b);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Bodies are refreshed once, at the start of the next step, so setting up many layer pairs in
    // a row costs a single pass.
    impl_->layersChanged = true;
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    // Shifting by 32 or more, or by a negative count, is undefined, so layers out of range simply
    // do not collide.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return impl_->layerMatrix[layerA] & (1u << layerB);
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    if (!finite(gravity)) {
        logWarning("physics: setGravity with a non-finite value ignored");
        return;
    }
    impl_->world->setGravity(toBt(gravity));  // bodies with gravity off are skipped by Bullet
    // Each rigid body keeps its own copy of gravity, and Bullet's setGravity passes over sleeping
    // ones, so the copy is renewed here and the body woken to feel the change.
    for (Body* body : impl_->bodiesInIdOrder())
        if (body->kind == BodyKind::Dynamic && body->enabled) {
            impl_->applyGravityFlag(*body);
            body->rigid->activate(true);
        }
}

Vec3 PhysicsWorld::gravity() const {
    return fromBt(impl_->world->getGravity());
}

}  // namespace engine
