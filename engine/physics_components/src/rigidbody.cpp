/*
 * Holds a rigid body's settings and passes calls on to the physics body made for its collider. The
 * physics system sets and clears the link to that body, so a Rigidbody may exist without one.
 * Settings kept in fields outlast this, because they are read again whenever a body is made;
 * velocities and forces reach only a body that exists now.
 */
#include "engine/base/log.h"
#include "engine/physics_components/physics_components.h"

namespace engine {

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass);
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("isKinematic", &Rigidbody::isKinematic);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("constraints", &Rigidbody::constraints);
}

// A collider that is not yet active ignores the rebuild; its own onEnable adds it later, and this
// Rigidbody is then taken into account.
void Rigidbody::onEnable() {
    // A body added after its collider: make the collider's body again as a moving one.
    if (Collider* c = gameObject().get<Collider>()) c->rebuild();
}

// Names only add flags, so their order does not matter: "position" with "rotationY" freezes four
// axes. An unknown name is logged and skipped.
FreezeFlags Rigidbody::freezeFlags() const {
    FreezeFlags f;
    for (const std::string& n : constraints) {
        if (n == "all") {
            f = {true, true, true, true, true, true};
        } else if (n == "positionX")
            f.positionX = true;
        else if (n == "positionY")
            f.positionY = true;
        else if (n == "positionZ")
            f.positionZ = true;
        else if (n == "rotationX")
            f.rotationX = true;
        else if (n == "rotationY")
            f.rotationY = true;
        else if (n == "rotationZ")
            f.rotationZ = true;
        else if (n == "rotation")
            f.rotationX = f.rotationY = f.rotationZ = true;
        else if (n == "position")
            f.positionX = f.positionY = f.positionZ = true;
        else
            logWarning("{}: unknown rigid body constraint \"{}\"", gameObject().path(), n);
    }
    return f;
}

// Declares pw and id for the lines that follow, or leaves the method with the given value. Void
// methods pass nothing.
#define BODY_OR_RETURN(...)      \
    PhysicsWorld* pw = physics_; \
    BodyId id = body_;           \
    if (!pw || id == kNoBody) return __VA_ARGS__;

Vec3 Rigidbody::velocity() const {
    BODY_OR_RETURN(Vec3{})
    return pw->velocity(id);
}
// Without a body the value is dropped, as no field keeps it.
void Rigidbody::setVelocity(Vec3 v) {
    BODY_OR_RETURN()
    pw->setVelocity(id, v);
}
Vec3 Rigidbody::angularVelocity() const {
    BODY_OR_RETURN(Vec3{})
    return pw->angularVelocity(id);
}
void Rigidbody::setAngularVelocity(Vec3 v) {
    BODY_OR_RETURN()
    pw->setAngularVelocity(id, v);
}
void Rigidbody::addForce(Vec3 f) {
    BODY_OR_RETURN()
    pw->addForce(id, f);
}
void Rigidbody::addImpulse(Vec3 i) {
    BODY_OR_RETURN()
    pw->addImpulse(id, i);
}
void Rigidbody::addRelativeForce(Vec3 f) {
    BODY_OR_RETURN()
    pw->addRelativeForce(id, f);
}
void Rigidbody::addTorque(Vec3 t) {
    BODY_OR_RETURN()
    pw->addTorque(id, t);
}
// The field is set before the check for a body, so a change made without one still counts when the
// body is created. The other setters that have a field do the same.
void Rigidbody::setKinematic(bool k) {
    isKinematic = k;
    BODY_OR_RETURN()
    pw->setKinematic(id, k);
}
void Rigidbody::setUseGravity(bool on) {
    useGravity = on;
    BODY_OR_RETURN()
    pw->setUseGravity(id, on);
}
void Rigidbody::setMass(float m) {
    mass = m;
    BODY_OR_RETURN()
    pw->setMass(id, m);
}
// The names must be stored first, because freezeFlags reads the field and not the argument.
void Rigidbody::setConstraints(std::vector<std::string> names) {
    constraints = std::move(names);
    BODY_OR_RETURN()
    pw->setFreeze(id, freezeFlags());
}

#undef BODY_OR_RETURN

}  // namespace engine
