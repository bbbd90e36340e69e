#include "game/shared/attacker_general.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/navigation_components/navigation.h"
#include "engine/physics_components/physics_components.h"
#include "engine/ui/widgets.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/shared/wild_animal.h"

namespace game {

namespace {
constexpr float kFellOutOfTheWorld = -300;
constexpr double kDormant = 3.0;
constexpr float kReachWhenDead = 1000;
constexpr double kFollowPeriod = 0.1;
}  // namespace

void Attacker_general::describe(engine::TypeBuilder<Attacker_general>& t) {
    using A = Attacker_general;
    t.field("startWait", &A::startWait);
    t.field("life", &A::life);
    t.field("dinoParticles", &A::dinoParticles);
    t.field("isDino", &A::isDino);
    t.field("dinoManage", &A::dinoManage);
    t.field("player", &A::player);
    t.field("animator", &A::animator);
    t.field("rb", &A::rb);
    t.field("dis", &A::dis);
    t.field("scriptCalled", &A::scriptCalled);
    t.field("check", &A::check);
    t.field("applyDamage", &A::applyDamage);
    t.field("moverBool", &A::moverBool);
    t.field("attackRadius", &A::attackRadius);
    t.field("attackRadiusBack", &A::attackRadiusBack);
    t.field("reachAfterFirstBite", &A::reachAfterFirstBite);
    t.field("lookToward", &A::lookToward);
    t.field("followRange", &A::followRange);
    t.field("followSpeed", &A::followSpeed);
    t.field("killReward", &A::killReward);
    t.field("damage", &A::damage);
    t.field("damageRange", &A::damageRange);
    t.field("health", &A::health);
    t.field("coinmoverimage", &A::coinmoverimage);
    t.field("looktowardrange", &A::looktowardrange);
    t.field("looktowardbool", &A::looktowardbool);
    t.field("bloodParticles", &A::bloodParticles);
    t.field("playerDamage", &A::playerDamage);
    t.field("au", &A::au);
    t.field("_AudioClicp", &A::_AudioClicp);
    t.field("Once", &A::Once);
    t.field("biteDamage", &A::biteDamage);
    t.operation("DamageApply", &A::DamageApply);
    t.operation("Finder", &A::Finder);
    t.operation("Follow_Player", &A::Follow_Player);
}

// ---- Creation, first frame and each frame ----

void Attacker_general::onCreate() {
    if (!animator) animator = gameObject().get<engine::Animator>();
    if (!rb) rb = gameObject().get<engine::Rigidbody>();
    // With damage 33 a health of 100 goes to 67, 34 and 1, so the fourth landed hit kills.
    if (engine::Slider* h = health.get()) h->setValue(100);
}

void Attacker_general::onFirstFrame() {
    invoke("Finder", kDormant);
}

void Attacker_general::Finder() {
    // Without this test the delayed call could switch scriptCalled back on after die() cleared it.
    if (dead_) return;
    player = world().findWithTag("Animal");
    if (!au) au = gameObject().get<engine::AudioSource>();
    scriptCalled = true;
}

void Attacker_general::onFrame() {
    // This exit does not go through die(), so a predator that falls this far pays no coins and
    // asks for no replacement.
    if (gameObject().position().y <= kFellOutOfTheWorld) {
        world().destroy(gameObject());
        return;
    }
    if (scriptCalled) attackController();
}

float Attacker_general::healthValue() const {
    const engine::Slider* h = health.get();
    return h ? h->value : 0;
}

void Attacker_general::attackController() {
    engine::GameObject* target = player.get();
    if (!target) return;
    engine::GameObject& self = gameObject();
    dis = engine::distance(self.position(), target->position());
    // A paused game hurts no one: no bite, no following while the time scale is 0.
    if (time().timeScale <= 0) return;

    if (dis < looktowardrange && looktowardbool) direction_manager(lookToward - lookToward / 2);

    if (dis <= attackRadius) {
        looktowardbool = false;
        wild::setAnimBool(self, "attack", true);
        if (!Once) {
            if (engine::AudioSource* a = au.get()) a->play();
            Once = true;
        }
        moverBool = true;
        check = false;
        ApplyDamageToPlayer();
        direction_manager(static_cast<float>(lookToward));
        if (dinoManage) {
            DinoParticles();
            dinoManage = false;
        }
        attackRadius = reachAfterFirstBite;
    }

    if (dis <= followRange && dis >= attackRadius + 1 && moverBool) {
        looktowardbool = false;
        moverBool = false;
        wild::setAnimBool(self, "attack", false);
        wild::setAnimBool(self, "run", true);
        invokeRepeating("Follow_Player", kFollowPeriod, kFollowPeriod);
        dinoManage = true;
    }

    if (dis >= attackRadiusBack && !check) {
        looktowardbool = true;
        wild::setAnimBool(self, "attack", false);
        wild::setAnimBool(self, "run", false);
        moverBool = true;
        cancelInvoke("Follow_Player");
    }
}

void Attacker_general::direction_manager(float speed) {
    if (engine::GameObject* target = player.get())
        wild::turnToward(gameObject(), target->position(), time().deltaTime * speed);
}

// ---- Following ----

void Attacker_general::Follow_Player() {
    // A dead predator stays dead: its pending follow step neither bites nor turns.
    engine::GameObject* target = player.get();
    if (dead_ || !target) {
        cancelInvoke("Follow_Player");
        return;
    }
    engine::GameObject& self = gameObject();
    direction_manager(static_cast<float>(lookToward + 50));
    if (dis > attackRadius) {
        const engine::Vec3 to = target->position() - self.position();
        const float length = to.length();
        // The step is capped at the remaining distance so the predator cannot overshoot the
        // player, and the length test below avoids dividing by almost zero.
        const float step = std::min(length, followSpeed * time().deltaTime);
        if (length > 1e-5f) self.translate(to * (step / length));
    } else {
        wild::setAnimBool(self, "attack", true);
        wild::setAnimBool(self, "run", false);
        direction_manager(static_cast<float>(lookToward));
        // The chase stops itself on reaching the player. The next one has to wait until
        // attackController sets moverBool again.
        cancelInvoke("Follow_Player");
    }
}

// ---- Biting the player ----

void Attacker_general::ApplyDamageToPlayer() {
    if (!playerDamage) return;
    if (engine::AudioSource* a = au.get(); a && !_AudioClicp.empty()) a->playOneShot(_AudioClicp);
    if (engine::GameObject* target = player.get()) wild::setAnimBool(*target, "hurt", true);
    WildAnimalReports::bite(biteDamage);
    if (gameObject().activeInHierarchy()) startSequence(biteGate());
}

engine::Sequence Attacker_general::biteGate() {
    // Closed for two seconds in all; ApplyDamageToPlayer returns at its first line until the gate
    // opens.
    playerDamage = false;
    co_await engine::wait(1.0);
    co_await engine::wait(1.0);
    playerDamage = true;
}

void Attacker_general::DinoParticles() {
    if (!isDino || wild::animBool(gameObject(), "die") || dead_) return;
    if (gameObject().activeInHierarchy()) startSequence(dinoEffect());
}

engine::Sequence Attacker_general::dinoEffect() {
    co_await engine::wait(startWait);
    if (dinoParticles) dinoParticles->setActive(true);
    co_await engine::wait(life);
    if (dinoParticles) dinoParticles->setActive(false);
    // Restarts the effect while the player is in reach, about every 1.3 s with the default times.
    // After death attackRadius is 1000, so this test can still pass; the dead_ test in
    // DinoParticles is what ends the loop.
    if (dis <= attackRadius) DinoParticles();
}

// ---- Taking hits and dying ----

void Attacker_general::DamageApply() {
    // A dead predator takes no more hits, so one kill never pays twice.
    if (dead_) return;
    if (wild::takeHit(*this, {player.get(), dis, damageRange, damage, applyDamage, health.get()}))
        die();
}

void Attacker_general::die() {
    // Set first, because DamageApply, Follow_Player, Finder and DinoParticles all test it.
    // Clearing scriptCalled next stops attackController, so the animation flags set below are not
    // overwritten on a later frame.
    dead_ = true;
    scriptCalled = false;
    engine::GameObject& self = gameObject();
    wild::setAnimBool(self, "run", false);
    wild::setAnimBool(self, "attack", false);
    wild::setAnimBool(self, "die", true);
    dinoManage = false;
    if (dinoParticles) dinoParticles->setActive(false);
    if (engine::Slider* h = health.get()) h->gameObject().setActive(false);
    if (engine::Rigidbody* body = rb.get()) body->freezeAll();
    // The body stays where it fell: whatever moves it (the follow step, or its agent backing it
    // away) stops with the freeze.
    if (auto* agent = self.get<engine::NavMeshAgent>()) agent->resetPath();
    attackRadius = kReachWhenDead;
    cancelInvoke("Follow_Player");
    if (bloodParticles) bloodParticles->setActive(true);
    startSequence(ddestroy());
}

// Not a coroutine itself: it hands back the shared payout sequence, which ends by destroying this
// object.
engine::Sequence Attacker_general::ddestroy() {
    // Real time: the coins are paid and the body goes on time even while the game is paused.
    return wild::payAndRemove(*this, au, coinmoverimage, killReward);
}

}  // namespace game
