// The player's family around the player animal: a family member that rests while the player is
// near and moves on when the player is far (family6_controller, with family_walker of ours doing
// the walking), a cub that keeps to a fixed offset from the player each physics step
// (family7_child_controller), and the attack hold that pins the player animal while it attacks
// (Player_movement_controller).
#pragma once

#include "engine/core/reflection.h"

namespace engine {
class Animator;
class Rigidbody;
class TerrainObject;
}  // namespace engine

namespace game {

// ---- family6_controller: rests within 12 units of the player, moves on beyond 20 ----
class family6_controller : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(family6_controller)
    engine::ObjectRef player;                // the "Animal", found on the first frame
    engine::Ref<engine::Animator> animator;  // its own, found on the first frame

    static void describe(engine::TypeBuilder<family6_controller>& t);
    void onFirstFrame() override;
    void onFrame() override;
};

// ---- family_walker: walks a family member toward the player while it is not "idle", on the
// navigation mesh through its agent, or straight over the ground without one ----
class family_walker : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(family_walker)
    engine::ObjectRef player;  // the "Animal", found on the first frame
    float speed = 6;           // units per second
    float keepAway = 4;        // stops this close to the player

    static void describe(engine::TypeBuilder<family_walker>& t);
    void onFirstFrame() override;
    void onFrame() override;

  private:
    engine::Ref<engine::TerrainObject> ground_;  // the ground it walks on, found once
};

// ---- family7_child_controller: the cub at its offset from the player ----
class family7_child_controller : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(family7_child_controller)
    engine::ObjectRef player;
    engine::Vec3 offset{-2.6f, 0.1f, 0.1f};  // world axes
    float followSpeed = 5;                   // units per second
    engine::Ref<engine::Rigidbody> rb;       // its own, found on the first frame
    engine::Ref<engine::Animator> animator;  // its own, found on the first frame
    float run = 3;                           // running animation beyond this distance

    static void describe(engine::TypeBuilder<family7_child_controller>& t);
    void onFirstFrame() override;
    void onPhysicsStep() override;
};

// ---- Player_movement_controller: the player's attack hold ----
class Player_movement_controller : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Player_movement_controller)
    engine::Ref<engine::Animator> animator;  // the player animal's
    engine::Ref<engine::Rigidbody> rb;       // the player animal's

    static constexpr double kReleaseAfter = 0.95;  // seconds of game time

    static void describe(engine::TypeBuilder<Player_movement_controller>& t);
    // Press: the animal stands pinned (unless it runs or jumps); release: free to move 0.95 s
    // later, still upright.
    void Attack(bool pressed);

  private:
    engine::Sequence releaseLater();
};

}  // namespace game
