// The animals the story puts in front of the player animal: prey that flees along a path when
// the player comes near and dies from one attack (the sheep of levels 3 and 8, the horses), the
// wild pigs of level 10 that wait to be hunted, and the rhino of level 6 that fights back and
// takes two hits. Each hears of the player's attack through checkbool and decides by its own
// distance whether it was hit.
#pragma once

#include <string>

#include "engine/core/reflection.h"
#include "game/family/waypoints.h"

namespace engine {
class Animator;
class AudioSource;
class Slider;
}  // namespace engine

namespace game {

// What every prey and foe of the story offers the player's attack.
class StoryAnimal : public engine::Behaviour {
  public:
    // How near the tiger must be for a bite to land (and, for the rhino, for its own charge):
    // where the two drawn bodies meet, measured from the models by the level's content.
    float reach = 2.5f;

    virtual void checkbool(bool check) = 0;

  protected:
    engine::Animator* ownAnimator() const;
    float distanceTo(const engine::ObjectRef& other) const;
    bool dieSet() const;
    // "die" on, the blood shown: what a hit does where the animal has an animation controller.
    void markDead(const engine::ObjectRef& blood);
    static constexpr float kWholeHealth = 100;
    // Removes the animal's minimap marker for good.
    void removeMarker();
    void playDeathSound(const engine::Ref<engine::AudioSource>& au);
};

// Prey that flees along a path. Subclasses give the distances, the speed and what a hit does.
class StoryPrey : public StoryAnimal {
  public:
    engine::Ref<game::waypoints> waypoints;
    float moveSpeed = 0;  // set every frame
    engine::ObjectRef currentwaypoint;
    engine::ObjectRef player;  // the "Animal"
    engine::Ref<engine::AudioSource> au;
    engine::ObjectRef blood;

    template <class T>
    static void describePrey(engine::TypeBuilder<T>& t) {
        t.field("waypoints", &T::waypoints).required();
        t.field("moveSpeed", &T::moveSpeed);
        t.field("currentwaypoint", &T::currentwaypoint);
        t.field("player", &T::player);
        t.field("au", &T::au);
        t.field("blood", &T::blood);
        t.field("reach", &T::reach);
        t.operation("checkbool", &T::checkbool);
    }

    void onFirstFrame() override;
    void onFrame() override;

  protected:
    void findPlayerAndSound();
    // Runs, stands, or (with no change) neither, for the distance d this frame.
    enum class Move { Run, Stand, Keep };
    virtual Move moveFor(float d) const = 0;
    virtual float runSpeed() const = 0;
    // Before running: true when the frame is taken (the first sheep's catch).
    virtual bool before(float) { return false; }
    bool dead_ = false;  // hit, also without an animation controller
};

// ---- sheep_controller_3: the sheep of level 3; catching up with it is the level's goal ----
class sheep_controller_3 : public StoryPrey {
    MENAGERIE_BEHAVIOUR(sheep_controller_3)
    bool win = false;
    float lastDamageTime = 0;

    static void describe(engine::TypeBuilder<sheep_controller_3>& t);
    void checkbool(bool check) override;

  protected:
    Move moveFor(float d) const override;
    float runSpeed() const override { return 5; }
    bool before(float d) override;

  private:
    engine::Sequence death();
};

// ---- sheep_controller_8: the sheep hunted in level 8 ----
class sheep_controller_8 : public StoryPrey {
    MENAGERIE_BEHAVIOUR(sheep_controller_8)
    float lastDamageTime = 0;

    static void describe(engine::TypeBuilder<sheep_controller_8>& t);
    void onCreate() override { findPlayerAndSound(); }
    void checkbool(bool check) override;

  protected:
    Move moveFor(float d) const override;
    float runSpeed() const override { return 5; }

  private:
    engine::Sequence death();
};

// ---- horse_mover: the horse hunted in level 8 ----
class horse_mover : public StoryPrey {
    MENAGERIE_BEHAVIOUR(horse_mover)
    static void describe(engine::TypeBuilder<horse_mover>& t);
    void onCreate() override { findPlayerAndSound(); }
    void checkbool(bool check) override;

  protected:
    Move moveFor(float d) const override;
    float runSpeed() const override { return 9; }

  private:
    engine::Sequence death();
};

// ---- horse_mover_random: the horse that roams levels 1, 3 and 5 ----
class horse_mover_random : public StoryPrey {
    MENAGERIE_BEHAVIOUR(horse_mover_random)
    static void describe(engine::TypeBuilder<horse_mover_random>& t);
    void onCreate() override { findPlayerAndSound(); }
    void checkbool(bool check) override;

  protected:
    Move moveFor(float d) const override;
    float runSpeed() const override { return 9; }

  private:
    engine::Sequence death();
};

// ---- pig_controller: a wild pig of level 10 ----
class pig_controller : public StoryAnimal {
    MENAGERIE_BEHAVIOUR(pig_controller)
    engine::ObjectRef player;
    engine::Ref<engine::AudioSource> au;
    engine::ObjectRef blood;

    static void describe(engine::TypeBuilder<pig_controller>& t);
    void onFirstFrame() override;
    void checkbool(bool check) override;

  private:
    engine::Sequence death();
};

// ---- rinocontroller: the rhino of level 6 ----
class rinocontroller : public StoryAnimal {
    MENAGERIE_BEHAVIOUR(rinocontroller)
    bool damage = true;                  // may start an attack
    engine::Ref<engine::Slider> slider;  // its own damage bar, 0..100
    engine::Ref<engine::Animator> animator;
    engine::ObjectRef particles;
    engine::Ref<engine::AudioSource> au;
    std::string clip;  // death roar
    engine::ObjectRef player;
    engine::Ref<engine::Slider> player_Health;
    bool isSounded = false;
    float lastDamageTime = 0;

    static constexpr float kBite = 5;                            // damage of one attack
    static constexpr float kHit = 50;                            // the player's hit on its bar
    static constexpr double kAttackWindUp = 3, kAttackRest = 1;  // seconds of game time

    static void describe(engine::TypeBuilder<rinocontroller>& t);
    void onCreate() override;
    void onFrame() override;
    void checkbool(bool check) override;

  private:
    engine::Sequence attack();
    engine::Sequence death();
};

}  // namespace game
