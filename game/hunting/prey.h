// The hunting world's prey. Runner_general stands and watches, and dashes to a random point of
// the navigation mesh when the player comes near; Random_Runner_General wanders from point to
// point and runs while the player is near; both die to the player's bites and special attacks,
// pay their coins and are replaced. Horse_controller_general flees or fights when approached,
// is hurt by a player attacking near it, and falls dead without reward. All three take the
// player's hits by the one rule of wild::takeHit.
#pragma once

#include "engine/core/reflection.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class Rigidbody;
class Slider;
}  // namespace engine

namespace game {

// What the three prey share: the player they watch, their flight and the hit they take.
class FleeingAnimal : public engine::Behaviour {
  public:
    engine::ObjectRef player;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> navmash;
    engine::Vec3 runawayDestination;
    float runawayDistance = 30;
    float dis = 1e9f;
    bool scriptCalled = true;
    bool applyDamage = true;
    int damage = 50;
    float damageRange = 4;
    engine::Ref<engine::Slider> health;

    void DamageApply();
    bool dead() const { return dead_; }

  protected:
    template <class T>
    static void describeFleeing(engine::TypeBuilder<T>& t) {
        t.field("player", &T::player);
        t.field("animator", &T::animator);
        t.field("navmash", &T::navmash);
        t.field("runawayDestination", &T::runawayDestination);
        t.field("runawayDistance", &T::runawayDistance);
        t.field("dis", &T::dis);
        t.field("scriptCalled", &T::scriptCalled);
        t.field("applyDamage", &T::applyDamage);
        t.field("damage", &T::damage);
        t.field("damageRange", &T::damageRange);
        t.field("health", &T::health);
    }
    void measure();
    // Called once, at the hit that leaves the health at 0 or less.
    virtual void die() = 0;
    virtual bool showsHitNumbers() const { return true; }
    engine::Vec3 GetRandomRunawayDestination();
    float horizontalDistanceTo(engine::Vec3 p) const;
    void giveAgentDestination();
    bool dead_ = false;
};

// What the two tagged prey add: a body, a reward and the death routine that pays it.
class PaidPrey : public FleeingAnimal {
  public:
    engine::Ref<engine::Rigidbody> rb;
    int killReward = 50;
    engine::ObjectRef bloodParticles;
    engine::ObjectRef coinmoverimage;
    engine::Ref<engine::AudioSource> au;

  protected:
    template <class T>
    static void describeCommon(engine::TypeBuilder<T>& t) {
        describeFleeing(t);
        t.field("rb", &T::rb);
        t.field("killReward", &T::killReward);
        t.field("bloodParticles", &T::bloodParticles);
        t.field("coinmoverimage", &T::coinmoverimage);
        t.field("au", &T::au);
        t.operation("DamageApply", &T::DamageApply);
    }
    void takeParts();
    // The common end: limp, body still, blood, and the paid removal in real time.
    void finishDeath();

  private:
    engine::Sequence ddestroy();
};

class Runner_general : public PaidPrey {
    MENAGERIE_BEHAVIOUR(Runner_general)
    engine::ObjectRef terrain;  // found by the tag "Stone" when created
    bool check = true;
    bool isChasing = false;
    bool isrunAway = false;
    int Radius = 12;
    int radiusBack = 25;
    float array_offset = 2;
    float looktowardrange = 25;
    int lookToward = 4;
    bool looktowardbool = true;

    static void describe(engine::TypeBuilder<Runner_general>& t);
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void approachCheck();
    void startFlight();
    void alignWithGround();
    void die() override;
};

class Random_Runner_General : public PaidPrey {
    MENAGERIE_BEHAVIOUR(Random_Runner_General)
    float walkSpeed = 1.5f;
    float runSpeed = 6;
    float lookingSpeed = 4;
    int animalRange = 12;
    int animalRangeBack = 20;

    static void describe(engine::TypeBuilder<Random_Runner_General>& t);
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void pickDestination();
    void die() override;
};

class Horse_controller_general : public FleeingAnimal {
    MENAGERIE_BEHAVIOUR(Horse_controller_general)
    engine::ObjectRef terrain;
    bool check = true;
    bool isChasing = false;
    bool isrunAway = false;
    int Radius = 6;
    int radiusBack = 15;
    bool runner = false;
    bool attacker = false;
    float lookSpeed = 4;

    // The horse searches farther for a flight point and is hurt less than the other prey.
    Horse_controller_general() {
        runawayDistance = 50;
        damage = 20;
    }
    static void describe(engine::TypeBuilder<Horse_controller_general>& t);
    void onCreate() override;
    void onFrame() override;
    void alignWithGround();  // the timed ground alignment during a flight

  private:
    void approachCheck();
    void startFlight();
    // Falls where it stands and stays, without reward.
    void die() override;
    bool showsHitNumbers() const override { return false; }
};

}  // namespace game
