// The goat levels' cows. cattle_controller is the fight-spot cow: it faces and butts the goat
// when near, and its death ends the level (except in level 1). cattle_controller_2 is a
// wandering animal (the level herd and the open world's pool): it faces the goat when close,
// dies to a strike, and tells the level manager. Neither does damage itself. A cow accepts one
// killing strike only, so one fight never counts as several wins.
#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/reflection.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

// What both cows share: finding the goat, facing it and the attack flag.
class CattleBase : public engine::Behaviour {
  public:
    engine::ObjectRef player;  // found on the first frame: the object tagged "Animal"
    engine::Ref<engine::Animator> animator;
    engine::ObjectRef blood;  // the blood effect
    engine::Ref<engine::AudioSource> au;
    float lastDamageTime = 0;  // kept for content; never set

    // Seconds after the start of the game before strikes count (the goat's first swing of the
    // arrival animation must not kill anything).
    static constexpr double kStrikeGrace = 3.0;
    static constexpr float kStrikeRange = 2.3f;
    static constexpr float kWholeHealth = 100;  // one strike kills: the number it shows

    void onFirstFrame() override;
    float distanceToPlayer() const;  // a large number without a goat
    // Whether a strike of the goat kills this cow now (and marks it killed if so).
    bool acceptStrike(bool check);
    bool killed() const { return killed_; }

  protected:
    void revive() { killed_ = false; }
    void faceAndAttack(float startBelow, bool allowed);

  private:
    bool killed_ = false;
};

class cattle_controller : public CattleBase {
    MENAGERIE_BEHAVIOUR(cattle_controller)
    engine::ClipName _AudioClip;  // the punch sound

    static void describe(engine::TypeBuilder<cattle_controller>& t);
    void onFrame() override;
    void checkbool(bool check);
    void Punch();

  private:
    engine::Sequence endFight();
};

class cattle_controller_2 : public CattleBase {
    MENAGERIE_BEHAVIOUR(cattle_controller_2)
    bool die = false;
    bool reportDeath = true;  // tell the level manager's UpdaetDeadCows when it dies

    static void describe(engine::TypeBuilder<cattle_controller_2>& t);
    void onFrame() override;
    void checkbool(bool check);
    // Back on its feet: the open world puts its pool back at the spawn points after a death.
    void Revive();

  private:
    engine::Sequence endLife();
};

}  // namespace game
