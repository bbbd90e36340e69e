// The player's own attack components in the hunting world, on top of the animal controller:
// Player_movement_controller_open is the bite (nearest wild animal, turn, hit, hold still until
// 0.95 s after the release; a nearly dead predator is sent backing away);
// Attack_controller_Particles_Character shows the four attack effects, two of which deal a heavy
// blow to the last bite's target first; collider_Check locks a falling body where it lands.
#pragma once

#include "engine/core/reflection.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

class Player_movement_controller_open : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Player_movement_controller_open)
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> rb;
    std::vector<engine::ObjectRef> randomAnimals;
    engine::ObjectRef closestAnimal;
    float closestDistance = 1e30f;  // "positive infinity" when none is found
    engine::ObjectRef player;

    static constexpr float kTurnRange = 6;
    static constexpr float kBiteRange = 5;
    static constexpr float kBackAwayAfterBite = 2;
    static constexpr float kBackAwayAfterBlow = 5;
    static constexpr double kRelease = 0.95;

    static void describe(engine::TypeBuilder<Player_movement_controller_open>& t);
    void onFirstFrame() override;

    void Attack(bool pressed);
    void MoveAgentToRandomPointBehindPlayer();
    // The heavy blow of the front spikes and the stone fire on the last bite's target.
    void increaseDamagetoclosestAnimal();

  private:
    void collectAnimals();
    void CalculateDistanceFromRandom();
    engine::Sequence attack();
    bool warnedNoAgent_ = false, warnedGoneTarget_ = false;
};

class Attack_controller_Particles_Character : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Attack_controller_Particles_Character)
    engine::Ref<Player_movement_controller_open> otherScript;
    engine::ObjectRef landParticles, frontSpikeAttack, swardSplash, fireStone1, fireStone2;

    static void describe(engine::TypeBuilder<Attack_controller_Particles_Character>& t);

    void FrontSpikes();
    void SwardSpash();
    void FireStone();
    void JumpLand();

  private:
    // The blow's effect bursts on the animal it struck (`struck`, empty when it struck none:
    // then it shows in front of the player as it always does).
    engine::Sequence frontSpikes(engine::ObjectRef struck);
    engine::Sequence swordSplash();
    engine::Sequence fireStone(engine::ObjectRef struck);
    // The heavy blow on the last bite's target; the animal it landed on, if any.
    engine::ObjectRef blow();
    engine::Sequence jumpLand();
};

class collider_Check : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(collider_Check)
    void onTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace game
