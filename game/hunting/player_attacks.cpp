#include "game/hunting/player_attacks.h"

#include <limits>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/navigation_components/navigation.h"
#include "engine/physics_components/physics_components.h"
#include "game/common/object_switches.h"
#include "game/hunting/prey.h"
#include "game/shared/attacker_general.h"
#include "game/shared/hit_feedback.h"

namespace game {

namespace {

// An object with none of the three animal components counts as living, so it can still be picked
// as the nearest target.
bool deadAnimal(const engine::GameObject& o) {
    if (auto* a = o.get<Attacker_general>(); a && a->dead()) return true;
    if (auto* r = o.get<Runner_general>(); r && r->dead()) return true;
    if (auto* w = o.get<Random_Runner_General>(); w && w->dead()) return true;
    return false;
}

}  // namespace

// ---- The bite ----

void Player_movement_controller_open::describe(
    engine::TypeBuilder<Player_movement_controller_open>& t) {
    using P = Player_movement_controller_open;
    t.field("animator", &P::animator);
    t.field("rb", &P::rb);
    t.field("randomAnimals", &P::randomAnimals);
    t.field("closestAnimal", &P::closestAnimal);
    t.field("closestDistance", &P::closestDistance);
    t.field("player", &P::player);
    t.operation("Attack", &P::Attack);
    t.operation("MoveAgentToRandomPointBehindPlayer", &P::MoveAgentToRandomPointBehindPlayer);
}

void Player_movement_controller_open::onFirstFrame() {
    player = world().findWithTag("Animal");
    collectAnimals();
}

// The list is rebuilt on each bite as well as on the first frame, so animals spawned or removed in
// between are accounted for.
void Player_movement_controller_open::collectAnimals() {
    randomAnimals.clear();
    for (engine::GameObject* animal : world().findAllWithTag("random"))
        randomAnimals.emplace_back(animal);
}

// Both results are cleared first, so a search that finds nothing leaves no old target behind, and
// the infinite distance fails every range test. The comparison is strict: of two animals equally
// far away, the one earlier in the list is kept.
void Player_movement_controller_open::CalculateDistanceFromRandom() {
    closestAnimal = {};
    closestDistance = std::numeric_limits<float>::infinity();
    engine::GameObject* self = player.get();
    if (!self) return;
    for (const engine::ObjectRef& ref : randomAnimals) {
        engine::GameObject* animal = ref.get();
        // The bite passes over a dead animal: its body is no target.
        if (!animal || deadAnimal(*animal)) continue;
        const float d = engine::distance(self->position(), animal->position());
        if (d < closestDistance) {
            closestDistance = d;
            closestAnimal = animal;
        }
    }
}

void Player_movement_controller_open::Attack(bool pressed) {
    const engine::Animator* a = animator.get();
    const int state = a && a->hasParameter("State") ? a->getInteger("State") : 0;
    if (!pressed || state == 2 || state == 3) {
        startSequence(attack());
        return;
    }
    // A paused game hurts no one, and a bite pressed under a panel holds nobody still.
    if (time().timeScale <= 0) return;
    collectAnimals();
    CalculateDistanceFromRandom();
    const long landedBefore = feedback::landedHits();
    engine::GameObject* self = player.get();
    engine::GameObject* target = closestAnimal.get();
    if (self && target && closestDistance < kTurnRange) {
        self->lookAt(target->position());
        if (closestDistance < kBiteRange) {
            if (auto* runner = target->get<Runner_general>()) runner->DamageApply();
            if (auto* predator = target->get<Attacker_general>()) {
                predator->DamageApply();
                // Only a living predator backs away: a killing bite leaves the body where it is.
                if (!predator->dead() && predator->healthValue() <= kBackAwayAfterBite)
                    MoveAgentToRandomPointBehindPlayer();
            }
            if (auto* wanderer = target->get<Random_Runner_General>()) wanderer->DamageApply();
        }
    }
    if (self && feedback::landedHits() == landedBefore) feedback::attackMissed(*self);
    if (engine::Rigidbody* body = rb.get()) body->freezeAll();
}

engine::Sequence Player_movement_controller_open::attack() {
    co_await engine::wait(kRelease);
    // Only the position freezes go; the rotation freezes keep the body upright.
    if (engine::Rigidbody* body = rb.get()) {
        // The flags are read after the wait, so the kept rotations are those in force at the
        // moment of release and not at the moment the button went up.
        const engine::FreezeFlags f = body->freezeFlags();
        std::vector<std::string> keep;
        if (f.rotationX) keep.emplace_back("rotationX");
        if (f.rotationY) keep.emplace_back("rotationY");
        if (f.rotationZ) keep.emplace_back("rotationZ");
        body->setConstraints(std::move(keep));
    }
}

// Works on the animal picked by the last search. Without a navigation agent or a mesh point it
// gives up with a warning and leaves the animal's movement as it was.
void Player_movement_controller_open::MoveAgentToRandomPointBehindPlayer() {
    engine::GameObject* animal = closestAnimal.get();
    if (!animal) return;
    auto* agent = animal->get<engine::NavMeshAgent>();
    if (!agent) {
        if (!warnedNoAgent_)
            engine::logWarning("hunting: {} cannot back away: it has no navigation agent",
                               animal->path());
        warnedNoAgent_ = true;
        return;
    }
    // The point lies opposite to the animal's facing: one at z 10 that looks along +z asks for the
    // mesh point nearest to z 5.
    const engine::Vec3 behind = animal->position() - animal->forward() * 5.0f;
    auto* nav = world().service<engine::NavigationSystem>();
    const engine::NavPoint point = nav ? nav->findNearest(behind, 5.0f) : engine::NavPoint{};
    if (point.status == engine::NavStatus::NotFound) {
        engine::logWarning("hunting: no navigation point behind {} to back away to",
                           animal->path());
        return;
    }
    // The agent's own turning is switched off before it gets the destination, so the animal keeps
    // its facing while it walks backwards.
    agent->updateRotation = false;
    if (animal->activeInHierarchy()) agent->setDestination(point.position);
}

// Strikes whatever the last bite picked, even if another animal is nearer by now. Setting
// applyDamage reopens the target's damage gate, so the blow is not swallowed by the pause after a
// bite. With damage 100, a prey animal at its full health of 100 drops to 0 and dies at once,
// provided it is within damageRange and its other checks pass.
void Player_movement_controller_open::increaseDamagetoclosestAnimal() {
    engine::GameObject* target = closestAnimal.get();
    if (!target) {
        // A handle that no longer resolves means the target was destroyed after the bite. An empty
        // handle means that the last search found none, which is normal and gives no warning.
        if (closestAnimal.handle() && !warnedGoneTarget_) {
            engine::logWarning("hunting: the special attack's target is gone; no blow");
            warnedGoneTarget_ = true;
        }
        return;
    }
    if (auto* runner = target->get<Runner_general>()) {
        runner->applyDamage = true;
        runner->damage = 100;
        runner->damageRange = 8;
        runner->DamageApply();
    }
    if (auto* predator = target->get<Attacker_general>()) {
        predator->applyDamage = true;
        predator->damage = 100;
        predator->damageRange = 10;
        predator->DamageApply();
        if (!predator->dead() && predator->healthValue() <= kBackAwayAfterBlow)
            MoveAgentToRandomPointBehindPlayer();
    }
    if (auto* wanderer = target->get<Random_Runner_General>()) {
        wanderer->applyDamage = true;
        wanderer->damage = 100;
        wanderer->damageRange = 8;
        wanderer->DamageApply();
    }
}

// ---- The effects ----

void Attack_controller_Particles_Character::describe(
    engine::TypeBuilder<Attack_controller_Particles_Character>& t) {
    using A = Attack_controller_Particles_Character;
    t.field("otherScript", &A::otherScript);
    t.field("landParticles", &A::landParticles);
    t.field("frontSpikeAttack", &A::frontSpikeAttack);
    t.field("swardSplash", &A::swardSplash);
    t.field("fireStone1", &A::fireStone1);
    t.field("fireStone2", &A::fireStone2);
    t.operation("FrontSpikes", &A::FrontSpikes);
    t.operation("SwardSpash", &A::SwardSpash);
    t.operation("FireStone", &A::FireStone);
    t.operation("JumpLand", &A::JumpLand);
}

void Attack_controller_Particles_Character::FrontSpikes() {
    if (time().timeScale <= 0) return;  // a paused game hurts no one
    startSequence(frontSpikes(blow()));
}

void Attack_controller_Particles_Character::SwardSpash() {
    startSequence(swordSplash());
}

void Attack_controller_Particles_Character::FireStone() {
    if (time().timeScale <= 0) return;
    startSequence(fireStone(blow()));
}

void Attack_controller_Particles_Character::JumpLand() {
    startSequence(jumpLand());
}

engine::ObjectRef Attack_controller_Particles_Character::blow() {
    Player_movement_controller_open* bite = otherScript.get();
    if (!bite) return {};
    const long before = feedback::landedHits();
    bite->increaseDamagetoclosestAnimal();
    return feedback::landedHits() != before ? bite->closestAnimal : engine::ObjectRef{};
}

namespace {

// Shows an effect of the player's on the animal it struck, for as long as it lasts; back in
// its own place when it ends.
class EffectOnTarget {
  public:
    EffectOnTarget(engine::GameObject* effect, const engine::ObjectRef& struck, float lift)
        : effect_(effect) {
        if (!effect_) return;
        rest_ = effect_->localPosition();
        if (engine::GameObject* target = struck.get()) {
            effect_->setPosition(target->position() + engine::Vec3{0, lift, 0});
            moved_ = true;
        }
    }
    void restore() {
        if (effect_ && moved_) effect_->setLocalPosition(rest_);
    }

  private:
    engine::GameObject* effect_;
    engine::Vec3 rest_;
    bool moved_ = false;
};

}  // namespace

engine::Sequence Attack_controller_Particles_Character::frontSpikes(engine::ObjectRef struck) {
    co_await engine::wait(0.4);
    EffectOnTarget on(frontSpikeAttack.get(), struck, 0.8f);
    setActive(frontSpikeAttack, true);
    co_await engine::wait(1.5);
    setActive(frontSpikeAttack, false);
    if (frontSpikeAttack) on.restore();
}

engine::Sequence Attack_controller_Particles_Character::swordSplash() {
    co_await engine::wait(0.3);
    setActive(swardSplash, true);
    co_await engine::wait(0.25);
    setActive(swardSplash, false);
}

engine::Sequence Attack_controller_Particles_Character::fireStone(engine::ObjectRef struck) {
    setActive(fireStone2, true);
    co_await engine::wait(1.0);
    EffectOnTarget on(fireStone1.get(), struck, 1.0f);
    setActive(fireStone1, true);
    co_await engine::wait(2.0);
    setActive(fireStone2, false);
    setActive(fireStone1, false);
    if (fireStone1) on.restore();
}

engine::Sequence Attack_controller_Particles_Character::jumpLand() {
    co_await engine::wait(1.0);
    setActive(landParticles, true);
    co_await engine::wait(0.3);
    setActive(landParticles, false);
}

// ---- Landing lock ----

void collider_Check::onTriggerEnter(const engine::Contact& contact) {
    if (!contact.other || !contact.other->compareTag("Stone")) return;
    // The top body goes kinematic, so physics no longer moves it, while the body on this object
    // only loses gravity and has its height locked. If this object is itself the root, both
    // changes fall on the same body.
    if (auto* top = gameObject().root()->get<engine::Rigidbody>()) top->setKinematic(true);
    if (auto* own = gameObject().get<engine::Rigidbody>()) {
        own->setUseGravity(false);
        own->setConstraints({"positionY"});
    }
}

}  // namespace game
