// Attacker_general: a predator. It lies dormant for 3 s, then turns to watch the player who
// comes near, bites while the player is within reach (at most once every 2 s), follows a player
// who backs off after its first bite, and gives up when the player is far enough away. The
// player's bites and special attacks hurt it through DamageApply; at death it pays its coins and
// asks the scene's manager for a replacement. Bites and the death routine's calls go to whichever
// manager the scene registered (WildAnimalReports): the hunting world's or the goat level's.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace engine {
class Animator;
class AudioSource;
class Rigidbody;
class Slider;
}  // namespace engine

namespace game {

class Attacker_general : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Attacker_general)

    float startWait = 0.3f;  // seconds before the special effect shows
    float life = 1.0f;       // seconds the special effect stays
    engine::ObjectRef dinoParticles;
    bool isDino = false;
    bool dinoManage = true;
    engine::ObjectRef player;  // the object tagged "Animal", found by Finder
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> rb;
    float dis = 1e9f;  // far until Finder has found the player: a dormant predator is out of reach
    bool scriptCalled = false;
    bool check = true;
    bool applyDamage = true;
    bool moverBool = false;
    float attackRadius = 3;
    float attackRadiusBack = 40;
    float reachAfterFirstBite = 4;  // the reach once it has bitten
    int lookToward = 5;
    int followRange = 30;
    int followSpeed = 12;
    int killReward = 100;
    int damage = 33;  // health lost per landed hit
    float damageRange = 4;
    engine::Ref<engine::Slider> health;
    engine::ObjectRef coinmoverimage;
    float looktowardrange = 20;
    bool looktowardbool = true;
    engine::ObjectRef bloodParticles;
    bool playerDamage = true;
    engine::Ref<engine::AudioSource> au;
    std::string _AudioClicp;  // the bite sound
    bool Once = false;
    int biteDamage = 10;  // what one bite costs the player, in the hunting meter's units (of 100)

    static void describe(engine::TypeBuilder<Attacker_general>& t);

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    void DamageApply();
    void Finder();
    void Follow_Player();

    // True from the killing hit on: a dead predator takes no more hits and never moves again.
    bool dead() const { return dead_; }
    float healthValue() const;

  private:
    void attackController();
    void direction_manager(float speed);
    void ApplyDamageToPlayer();
    void DinoParticles();
    void die();
    engine::Sequence biteGate();
    engine::Sequence dinoEffect();
    engine::Sequence ddestroy();
    bool dead_ = false;
};

}  // namespace game
