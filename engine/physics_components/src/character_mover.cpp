/*
 * Moves an upright capsule through the physics world and puts its object where the capsule ends
 * up. Both public ways of moving meet in one routine, which brings the capsule to world scale,
 * hands the request to the physics world and keeps the ground and wall results. The grounded
 * result is an input of the next move, so successive moves build on one another.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/physics_components/physics_components.h"

namespace engine {

void CharacterMover::describe(TypeBuilder<CharacterMover>& t) {
    t.field("stepHeight", &CharacterMover::stepHeight);
    t.field("slopeLimit", &CharacterMover::slopeLimit);
    t.field("snapDistance", &CharacterMover::snapDistance);
    t.field("maxSlides", &CharacterMover::maxSlides);
    t.field("pushBodies", &CharacterMover::pushBodies);
}

void CharacterMover::onEnable() {
    // Whether it stands is found by its first move.
    grounded_ = false;
    hitWall_ = false;
}

Vec3 CharacterMover::move(Vec3 velocity, float dt) {
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0)) return velocity;
    return advance(velocity * dt, velocity);
}

// Passes a zero velocity and measures the travel from the object's positions, so a blocked move
// can return less than was asked.
Vec3 CharacterMover::moveBy(Vec3 displacement) {
    const Vec3 before = gameObject().position();
    advance(displacement, {});
    return gameObject().position() - before;
}

Vec3 CharacterMover::advance(Vec3 displacement, Vec3 velocity) {
    GameObject& object = gameObject();
    CapsuleCollider* capsule = capsule_.get();
    if (!capsule || !capsule->isActiveAndEnabled() || &capsule->gameObject() != &object) {
        capsule = object.get<CapsuleCollider>();
        capsule_ = Ref<CapsuleCollider>(capsule);
    }
    if (!physics_) physics_ = world().service<PhysicsSystem>();
    PhysicsSystem* physics = physics_;
    if (!capsule || !physics) {
        if (!capsule && !warnedNoCapsule_)
            logWarning(
                "{}: a character mover needs a CapsuleCollider on its object; it moves "
                "without meeting anything",
                object.path());
        warnedNoCapsule_ = true;
        object.translate(displacement);
        return velocity;
    }
    const Vec3 s = object.lossyScale();
    // An offset straight up stays so whatever the turn; the capsule stands upright anyway.
    const Vec3 centre = capsule->center;
    const Vec3 offset = centre.x == 0 && centre.z == 0 ? Vec3{0, centre.y * s.y, 0}
                                                       : object.rotation() * scale(centre, s);
    CharacterMove m;
    m.center = object.position() + offset;
    // The wider horizontal scale wins: radius 0.5 under scale (1, 1, 2) becomes 1.
    m.radius = capsule->radius * std::max(std::fabs(s.x), std::fabs(s.z));
    // Never shorter than a ball of that radius: radius 1 with height 1.5 gives 2.
    m.height = std::max(capsule->height * std::fabs(s.y), 2 * m.radius);
    m.motion = displacement;
    m.velocity = velocity;
    m.stepHeight = std::max(0.0f, stepHeight);
    // The cosine is worked out again only when the limit changes. 60 degrees gives 0.5, and the
    // clamp keeps the result above zero.
    if (slopeLimit != cosineOf_) {
        cosineOf_ = slopeLimit;
        groundCos_ = std::cos(std::clamp(slopeLimit, 0.0f, 89.9f) * 3.14159265f / 180.0f);
    }
    m.groundCos = groundCos_;
    m.wasGrounded = grounded_;
    m.snapDistance = std::max(0.0f, snapDistance);
    m.maxSlides = std::max(1, maxSlides);
    m.pushBodies = pushBodies;
    m.layer = object.layer();
    const BodyId own = capsule->body();
    // With it go the colliders it carries: the physics system files them in its body's group.
    m.ignore = std::span<const BodyId>(&own, own != kNoBody ? 1 : 0);
    // A rebuilt collider can come back with another body id, so the push setting is sent again for
    // a new id as well as for a changed flag.
    if (own != kNoBody && own != pushSetFor_) {
        physics->world().setPushesBodies(own, pushBodies);
        pushSetFor_ = own;
        pushSet_ = pushBodies;
    } else if (own != kNoBody && pushSet_ != pushBodies) {
        physics->world().setPushesBodies(own, pushBodies);
        pushSet_ = pushBodies;
    }
    const CharacterMoveResult r = physics->world().moveCharacter(m);
    // Takes off the same offset that was added before the move, turning the capsule's centre back
    // into the object's position.
    object.setPosition(r.center - offset);
    grounded_ = r.grounded;
    groundNormal_ = r.groundNormal;
    hitWall_ = r.hitWall;
    return r.velocity;
}

}  // namespace engine
