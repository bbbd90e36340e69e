#include "game/hunting/prey.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/navigation_components/navigation.h"
#include "engine/physics_components/physics_components.h"
#include "engine/ui/widgets.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/hunting/gamemanager_open.h"
#include "game/shared/hit_feedback.h"
#include "game/shared/wild_animal.h"

namespace game {

namespace {
constexpr float kFellOutOfTheWorld = -300;
constexpr float kArrived = 0.5f;
}  // namespace

// ---- What the three prey share ----

void FleeingAnimal::measure() {
    if (engine::GameObject* p = player.get())
        dis = engine::distance(gameObject().position(), p->position());
}

// Height is ignored, so a destination above or below the animal's pivot can still be reached: an
// offset of (3, 7, 4) counts as 5 units.
float FleeingAnimal::horizontalDistanceTo(engine::Vec3 p) const {
    engine::Vec3 d = p - gameObject().position();
    d.y = 0;
    return d.length();
}

engine::Vec3 FleeingAnimal::GetRandomRunawayDestination() {
    return wild::randomMeshPoint(world(), gameObject().position(), runawayDistance);
}

void FleeingAnimal::giveAgentDestination() {
    engine::NavMeshAgent* agent = navmash.get();
    if (!agent) return;
    // Asked again only when it changed: the same destination every frame is the same path.
    const engine::Vec3 d = agent->destination() - runawayDestination;
    if (!agent->hasPath() || d.length() > 0.01f) agent->setDestination(runawayDestination);
}

void FleeingAnimal::DamageApply() {
    // A dead animal takes no more hits: one kill pays once and spawns once.
    if (dead_) return;
    if (!wild::takeHit(*this, {player.get(), dis, damageRange, damage, applyDamage, health.get(),
                               showsHitNumbers()}))
        return;
    dead_ = true;
    die();
}

// ---- What the two tagged prey add ----

void PaidPrey::takeParts() {
    if (!animator) animator = gameObject().get<engine::Animator>();
    if (!rb) rb = gameObject().get<engine::Rigidbody>();
    if (!navmash) navmash = gameObject().get<engine::NavMeshAgent>();
    if (!au) au = gameObject().get<engine::AudioSource>();
}

void PaidPrey::finishDeath() {
    scriptCalled = false;
    if (engine::Slider* h = health.get()) h->gameObject().setActive(false);
    runawayDestination = gameObject().position();
    if (engine::Rigidbody* body = rb.get()) body->freezeAll();
    // The body stays where it fell: its agent walks it nowhere after the freeze.
    if (engine::NavMeshAgent* agent = navmash.get()) agent->resetPath();
    if (bloodParticles) bloodParticles->setActive(true);
    startSequence(ddestroy());
}

engine::Sequence PaidPrey::ddestroy() {
    // Real time: paid and removed on time even while the game is paused.
    return wild::payAndRemove(*this, au, coinmoverimage, killReward);
}

// ---- Runner_general ----

void Runner_general::describe(engine::TypeBuilder<Runner_general>& t) {
    using R = Runner_general;
    describeCommon(t);
    t.field("terrain", &R::terrain);
    t.field("check", &R::check);
    t.field("isChasing", &R::isChasing);
    t.field("isrunAway", &R::isrunAway);
    t.field("Radius", &R::Radius);
    t.field("radiusBack", &R::radiusBack);
    t.field("array_offset", &R::array_offset);
    t.field("looktowardrange", &R::looktowardrange);
    t.field("lookToward", &R::lookToward);
    t.field("looktowardbool", &R::looktowardbool);
}

// Health is filled to 100 here, before the first frame, so the runner can be hit from the start.
void Runner_general::onCreate() {
    takeParts();
    if (!terrain) terrain = world().findWithTag("Stone");
    if (engine::Slider* h = health.get()) h->setValue(100);
}

void Runner_general::onFirstFrame() {
    if (!player) player = world().findWithTag("Animal");
    // A coin image set beforehand is kept when there is no manager or the manager has no
    // cashHolder.
    if (Gamemanager_open* m = Gamemanager_open::instance.get(); m && m->cashHolder)
        coinmoverimage = m->cashHolder;
}

void Runner_general::onFrame() {
    engine::GameObject& self = gameObject();
    if (self.position().y <= kFellOutOfTheWorld) {
        world().destroy(self);
        return;
    }
    // The approach check comes first, so a flight it starts is given to the agent in the same
    // frame. The flight part below does not depend on scriptCalled and runs until arrival.
    if (scriptCalled) approachCheck();
    if (!isrunAway) return;
    giveAgentDestination();
    if (horizontalDistanceTo(runawayDestination) <= kArrived) {
        // Clearing isChasing along with isrunAway rearms the approach check: if the player is
        // still within Radius, the next frame picks a new destination and the runner flees again.
        isrunAway = false;
        isChasing = false;
        if (engine::NavMeshAgent* agent = navmash.get()) agent->resetPath();
        wild::setAnimBool(self, "run", false);
    }
}

void Runner_general::approachCheck() {
    engine::GameObject& self = gameObject();
    measure();
    // Alignment comes before the "run" switch below, because it does nothing while that switch is
    // on.
    alignWithGround();
    if (dis < looktowardrange && looktowardbool)
        if (engine::GameObject* p = player.get())
            wild::turnToward(self, p->position(),
                             time().deltaTime * static_cast<float>(lookToward - lookToward / 2));
    if (dis <= static_cast<float>(Radius)) {
        looktowardbool = false;
        check = false;
        wild::setAnimBool(self, "run", true);
        // isChasing makes this happen once per flight. Without it a new random destination would
        // be chosen every frame and the runner would never settle on one.
        if (!isChasing) {
            isChasing = true;
            startFlight();
        }
    }
    // check is cleared only when the player comes within Radius, so it holds this branch back
    // until a first approach. With a radiusBack larger than Radius, nothing changes in the band
    // between them, which prevents flicker at the edge.
    if (dis >= static_cast<float>(radiusBack) && !check) {
        looktowardbool = true;
        isChasing = false;
        wild::setAnimBool(self, "attack", false);
    }
}

void Runner_general::startFlight() {
    isrunAway = true;
    runawayDestination = GetRandomRunawayDestination();
    wild::turnToward(gameObject(), runawayDestination, 2 * time().deltaTime);
    alignWithGround();
}

// Tilts the animal to the slope only while it neither runs nor attacks. The ray starts
// array_offset above the position and leaves out the animal itself; if the first thing it meets is
// not the terrain, the tilt stays as it was.
void Runner_general::alignWithGround() {
    engine::GameObject& self = gameObject();
    if (wild::animBool(self, "run") || wild::animBool(self, "attack")) return;
    engine::PhysicsSystem* physics = engine::physicsSystem();
    if (!physics || !terrain) return;
    const engine::Vec3 from = self.position() + engine::Vec3::up() * array_offset;
    const auto hit =
        physics->raycast(from, engine::Vec3::up() * -1.0f, 300, engine::kAllLayers, false, &self);
    if (hit && hit->object == terrain.get()) wild::alignUpTo(self, hit->normal);
}

// "run" and "attack" are cleared first because alignWithGround returns early while either is on,
// and the body would then not be laid along the slope.
void Runner_general::die() {
    engine::GameObject& self = gameObject();
    wild::setAnimBool(self, "run", false);
    wild::setAnimBool(self, "attack", false);
    wild::setAnimBool(self, "die", true);
    finishDeath();
    alignWithGround();
}

// ---- Random_Runner_General ----

void Random_Runner_General::describe(engine::TypeBuilder<Random_Runner_General>& t) {
    using R = Random_Runner_General;
    describeCommon(t);
    t.field("walkSpeed", &R::walkSpeed);
    t.field("runSpeed", &R::runSpeed);
    t.field("lookingSpeed", &R::lookingSpeed);
    t.field("animalRange", &R::animalRange);
    t.field("animalRangeBack", &R::animalRangeBack);
}

void Random_Runner_General::onFirstFrame() {
    if (!player) player = world().findWithTag("Animal");
    // The parts are taken before the speed and the first destination are set, since both need the
    // agent.
    takeParts();
    if (engine::Slider* h = health.get()) h->setValue(100);
    if (engine::NavMeshAgent* agent = navmash.get()) agent->setSpeed(walkSpeed);
    pickDestination();
}

void Random_Runner_General::pickDestination() {
    runawayDestination = GetRandomRunawayDestination();
    wild::turnToward(gameObject(), runawayDestination, time().deltaTime * lookingSpeed);
    // The wanderer walks there on its agent (no mesh point: it stays and picks again).
    giveAgentDestination();
}

void Random_Runner_General::onFrame() {
    if (!scriptCalled) return;
    measure();
    // Arrival is tested before the gait, so the frame that picks a new destination leaves speed
    // and animation unchanged.
    if (horizontalDistanceTo(runawayDestination) < kArrived) {
        pickDestination();
        return;
    }
    engine::NavMeshAgent* agent = navmash.get();
    // A near player changes only the pace: the wanderer hurries on to the point it already had.
    // Between animalRange and animalRangeBack it keeps its present gait, so it does not switch
    // back and forth at one limit.
    if (dis <= static_cast<float>(animalRange)) {
        wild::setAnimBool(gameObject(), "run", true);
        if (agent) agent->setSpeed(runSpeed);
    } else if (dis > static_cast<float>(animalRangeBack)) {
        wild::setAnimBool(gameObject(), "run", false);
        if (agent) agent->setSpeed(walkSpeed);
    }
}

void Random_Runner_General::die() {
    if (engine::NavMeshAgent* agent = navmash.get()) agent->resetPath();
    wild::setAnimBool(gameObject(), "run", false);
    wild::setAnimBool(gameObject(), "die", true);
    finishDeath();
}

// ---- Horse_controller_general ----

void Horse_controller_general::describe(engine::TypeBuilder<Horse_controller_general>& t) {
    using H = Horse_controller_general;
    describeFleeing(t);
    t.field("terrain", &H::terrain);
    t.field("check", &H::check);
    t.field("isChasing", &H::isChasing);
    t.field("isrunAway", &H::isrunAway);
    t.field("Radius", &H::Radius);
    t.field("radiusBack", &H::radiusBack);
    t.field("runner", &H::runner);
    t.field("attacker", &H::attacker);
    t.field("lookSpeed", &H::lookSpeed);
    t.operation("alignWithGround", &H::alignWithGround);
}

void Horse_controller_general::onCreate() {
    player = world().findWithTag("Animal");
    if (!animator) animator = gameObject().get<engine::Animator>();
    if (engine::Slider* h = health.get()) h->setValue(100);
    // Only a runner looks up an agent here; one that attacks stands in place and turns.
    if (runner && !navmash) navmash = gameObject().get<engine::NavMeshAgent>();
}

void Horse_controller_general::onFrame() {
    if (!player) player = world().findWithTag("Animal");
    if (scriptCalled) approachCheck();
    if (!isrunAway) return;
    giveAgentDestination();
    if (horizontalDistanceTo(runawayDestination) <= kArrived) {
        engine::logDebug("stop runaway");
        isrunAway = false;
        isChasing = false;
        if (engine::NavMeshAgent* agent = navmash.get()) agent->resetPath();
        cancelInvoke();
        wild::setAnimBool(gameObject(), "run", false);
    }
}

void Horse_controller_general::approachCheck() {
    engine::GameObject* p = player.get();
    if (!p) return;
    engine::GameObject& self = gameObject();
    dis = engine::distance(self.position(), p->position());
    if (dis <= static_cast<float>(Radius) && runner) {
        check = false;
        wild::setAnimBool(self, "run", true);
        if (!isChasing) {
            isChasing = true;
            startFlight();
        }
        // Called every frame while the player is within Radius, so the gate sets the rate: at 60
        // frames a second, about 90 calls fall into one 1.5 s pause.
        DamageApply();
    }
    if (dis <= static_cast<float>(Radius) && attacker) {
        wild::setAnimBool(self, "attack", true);
        check = false;
        DamageApply();
        wild::turnToward(self, p->position(), time().deltaTime * lookSpeed);
    }
    if (dis >= static_cast<float>(radiusBack) && !check) {
        isChasing = false;
        wild::setAnimBool(self, "attack", false);
    }
}

void Horse_controller_general::startFlight() {
    isrunAway = true;
    runawayDestination = GetRandomRunawayDestination();
    engine::logDebug("run away ({}, {}, {})", runawayDestination.x, runawayDestination.y,
                     runawayDestination.z);
    invokeRepeating("alignWithGround", 0.1, 0.5);
    wild::turnToward(gameObject(), runawayDestination, 2 * time().deltaTime);
}

void Horse_controller_general::alignWithGround() {
    engine::logDebug("invoke");
    engine::PhysicsSystem* physics = engine::physicsSystem();
    if (!physics) return;
    engine::GameObject& self = gameObject();
    const auto hit = physics->raycast(self.position(), engine::Vec3::up() * -1.0f, 500,
                                      engine::kAllLayers, false, &self);
    if (!hit) return;
    engine::logDebug("Terrain normal: ({}, {}, {})", hit->normal.x, hit->normal.y, hit->normal.z);
    // Only a hit on the terrain tilts the animal; standing over any other object leaves its
    // orientation alone.
    if (hit->object == terrain.get()) wild::alignUpTo(self, hit->normal);
}

void Horse_controller_general::die() {
    wild::setAnimBool(gameObject(), "die", true);
    scriptCalled = false;
}

}  // namespace game
