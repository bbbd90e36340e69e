/*
 * Moves family members around the player and holds the player still during an attack. The distance
 * rule in family6_controller writes the animator's "idle" flag, and family_walker reads that flag
 * to decide whether to walk, so the two must work on the same animator. The cub works alone in the
 * physics step, and the attack hold changes only body constraints.
 */
#include "game/family/companions.h"

#include "engine/animation/animator.h"
#include "engine/navigation_components/navigation.h"
#include "engine/physics_components/physics_components.h"
#include "game/packages/animal_controller.h"

namespace game {

namespace {
// A missing object counts as distance 0, so callers check for the player first.
float distanceBetween(const engine::GameObject& a, const engine::GameObject* b) {
    return b ? (b->position() - a.position()).length() : 0.0f;
}
engine::Animator* ownAnimator(const engine::GameObject& o) {
    if (auto* a = o.get<engine::Animator>()) return a;
    return o.getInChildren<engine::Animator>(true);
}
void faceFlat(engine::GameObject& self, engine::Vec3 target) {
    // Taking its own height keeps the object from tilting; the length check below skips a target
    // with no direction.
    target.y = self.position().y;
    if ((target - self.position()).length() > 1e-4f) self.lookAt(target);
}
}  // namespace

// ---- family6_controller ----

void family6_controller::describe(engine::TypeBuilder<family6_controller>& t) {
    t.field("player", &family6_controller::player);
    t.field("animator", &family6_controller::animator);
}

void family6_controller::onFirstFrame() {
    if (!player) player = world().findWithTag("Animal");
    if (!animator) animator = ownAnimator(gameObject());
}

void family6_controller::onFrame() {
    engine::Animator* a = animator.get();
    if (!a || !player) return;
    const float d = distanceBetween(gameObject(), player.get());
    // Between 12 and 20 the flag keeps its last value, which prevents flickering at a single
    // limit. At 15 units a member that was resting still rests, and one that was walking still
    // walks.
    if (d < 12) a->setBool("idle", true);
    if (d > 20) a->setBool("idle", false);
}

// ---- family_walker ----

void family_walker::describe(engine::TypeBuilder<family_walker>& t) {
    t.field("player", &family_walker::player);
    t.field("speed", &family_walker::speed);
    t.field("keepAway", &family_walker::keepAway);
}

void family_walker::onFirstFrame() {
    if (!player) player = world().findWithTag("Animal");
    ground_ = world().findObjectOfType<engine::TerrainObject>();
}

// Walking follows the "idle" flag, while keepAway is a second limit. With the default values and
// family6_controller on the same animator, the member already rests below 12 units, before it
// reaches 4.
void family_walker::onFrame() {
    engine::GameObject* p = player.get();
    engine::Animator* a = ownAnimator(gameObject());
    if (!p || !a) return;
    const bool walking = !a->getBool("idle");
    const float d = distanceBetween(gameObject(), p);
    a->setBool("run", walking && d > keepAway);
    // On the navigation mesh when the scene has one; straight over the ground otherwise.
    if (auto* agent = gameObject().get<engine::NavMeshAgent>(); agent && agent->isOnNavMesh()) {
        agent->setSpeed(speed);
        agent->stoppingDistance = keepAway;
        if (walking && d > keepAway)
            agent->setDestination(p->position());
        else
            agent->resetPath();
        // The agent moves the object itself, so the direct step below must not run as well.
        return;
    }
    if (!walking || d <= keepAway) return;
    engine::Vec3 here = gameObject().position();
    engine::Vec3 to = p->position() - here;
    to.y = 0;
    const float flat = to.length();
    if (flat < 1e-4f) return;
    // The step never passes the keepAway ring: at speed 6 and a 0.02 s frame it is 0.12 units, but
    // from 4.05 units away it is 0.05.
    const float stepLength = std::min(flat - keepAway, speed * world().time().deltaTime);
    // The earlier check uses the full distance and this one the flat distance. A player 4 units
    // higher and 3 away is 5 units off, yet 3 - 4 gives -1, so no step is taken.
    if (stepLength <= 0) return;
    here += to * (stepLength / flat);
    // Height is sampled after the horizontal move, at the new spot.
    if (engine::TerrainObject* ground = ground_.get()) here.y = ground->heightAt(here.x, here.z);
    gameObject().setPosition(here);
    faceFlat(gameObject(), p->position());
}

// ---- family7_child_controller ----

void family7_child_controller::describe(engine::TypeBuilder<family7_child_controller>& t) {
    t.field("player", &family7_child_controller::player);
    t.field("offset", &family7_child_controller::offset);
    t.field("followSpeed", &family7_child_controller::followSpeed);
    t.field("rb", &family7_child_controller::rb);
    t.field("animator", &family7_child_controller::animator);
    t.field("run", &family7_child_controller::run);
}

void family7_child_controller::onFirstFrame() {
    if (!rb) rb = gameObject().get<engine::Rigidbody>();
    if (!animator) animator = ownAnimator(gameObject());
}

void family7_child_controller::onPhysicsStep() {
    engine::GameObject* p = player.get();
    if (!p) return;
    const float d = distanceBetween(gameObject(), p);
    if (engine::Animator* a = animator.get()) a->setBool("run", d > run);
    const engine::Vec3 target = p->position() + offset;
    const engine::Vec3 here = gameObject().position();
    const engine::Vec3 to = target - here;
    const float distance = to.length();
    const float reach = followSpeed * world().time().fixedDeltaTime;
    // A target within reach is taken exactly, which avoids overshooting. At speed 5 and a 0.02 s
    // step the reach is 0.1 units.
    if (distance > 1e-5f)
        gameObject().setPosition(distance <= reach ? target : here + to * (reach / distance));
    if (engine::Rigidbody* body = rb.get()) body->addForce({0, -100, 0});
    faceFlat(gameObject(), p->position());
}

// ---- Player_movement_controller ----

void Player_movement_controller::describe(engine::TypeBuilder<Player_movement_controller>& t) {
    t.field("animator", &Player_movement_controller::animator);
    t.field("rb", &Player_movement_controller::rb);
    t.operation("Attack", &Player_movement_controller::Attack);
}

// A press while standing pins the body at once. A release, or a press while running or jumping,
// schedules the delayed release instead. Without an animator the state is taken as 0.
void Player_movement_controller::Attack(bool pressed) {
    const int state = animator ? animator->getInteger("State") : 0;
    const bool moving = state == AnimalController::kRun || state == AnimalController::kJump;
    if (pressed && !moving) {
        if (engine::Rigidbody* body = rb.get()) body->freezeAll();
        return;
    }
    startSequence(releaseLater());
}

engine::Sequence Player_movement_controller::releaseLater() {
    co_await engine::wait(kReleaseAfter);
    // The body is looked up after the wait, since it may have gone meanwhile. The new constraints
    // leave position free and keep rotation locked.
    if (engine::Rigidbody* body = rb.get())
        body->setConstraints({"rotationX", "rotationY", "rotationZ"});
}

}  // namespace game
