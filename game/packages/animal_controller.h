// AnimalController: the player's animal on its feet. Turns with the "Horizontal" axis, walks or
// runs with "Vertical", jumps, and plays timed attacks whose strike fires a wired event. Keeps
// the animal on the ground below it and tells the animator what the body is doing through the
// integer parameters "State" and "Mode", which other modes read to decide whether a bite lands.
// Walls and other fixed colliders stop it (it slides along them); loose bodies do not. With a
// CapsuleCollider on its object it walks as a character mover (one is added with the
// controller's own step, slope and drop limits unless the object has its own), whose capsule
// meets walls, kerbs and slopes; otherwise it finds walls and ground by rays. While its rigid
// body's position axes are frozen it does not walk along them. It moves only its own object; it
// never touches other objects or physics bodies.
#pragma once

#include <optional>

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_world.h"

namespace engine {
class CharacterMover;
class Input;
}  // namespace engine

namespace game {

class AnimalController : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(AnimalController)

    // Values of the animator's "State" parameter.
    static constexpr int kIdle = 0, kWalk = 1, kRun = 2, kJump = 3, kAttack = 4;
    // Values of "Mode": normal, a bite is live, a special attack is live (from the press to the
    // attack's end, so a hit asked for on the press itself lands).
    static constexpr int kModeNormal = 0, kModeStrike = 1001, kModeSpecialStrike = 1002;

    float walkSpeed = 3;
    float runSpeed = 7;
    float turnSpeed = 160;  // degrees per second at full "Horizontal"
    // Seconds a held turn key takes to reach the full turn speed, so a tap turns a little
    // (0: at once). Overridden axes (a stick, a scenario) are never eased.
    float turnEaseIn = 0;
    float jumpSpeed = 6;
    float gravity = 18;
    float attackDuration = 0.5f;
    float attackHitTime = 0.2f;  // seconds into an attack when its strike lands
    float groundOffset = 0;      // height of the object's origin above the ground
    float bodyRadius = 0.4f;     // how close its origin comes to a wall
    bool running = false;        // on-screen run toggle; either Shift also runs while held
    // J bites and K special-attacks from the keyboard. A scene whose attacks go through its own
    // controls (charges to spend, a hold to relay) turns these off.
    bool useAttackKeys = true;
    engine::Ref<engine::Animator> animator;
    engine::Event onAttack;         // a bite's strike landed
    engine::Event onSpecialAttack;  // a special attack's strike landed

    // Read back by scenarios and other behaviours; written every frame.
    int currentState = kIdle;
    int currentMode = kModeNormal;
    float speed = 0;  // ground speed this frame, units per second

    static void describe(engine::TypeBuilder<AnimalController>& t);

    void onDisable() override;
    void onFrame() override;

    // On-screen controls. Each does nothing while disabled or dead.
    void Jump();
    void Attack();
    void SpecialAttack();
    void SetRun(bool run);

    int State() const { return currentState; }
    int Mode() const { return currentMode; }
    bool grounded() const { return grounded_; }
    // Running this frame: the toggle, or a Shift key held.
    bool runningNow() const { return runningNow_; }
    bool attacking() const { return attack_ != AttackKind::None; }

  private:
    enum class AttackKind { None, Bite, Special };

    bool canAct() const;
    bool dead() const;
    void startAttack(AttackKind kind);
    void cancelAttack();
    void advanceAttack(float dt);
    void turnAndMove(float dt);
    // The keyboard's "Horizontal", eased in from the moment its key went down.
    float easedTurn(const engine::Input& input, float turn, float dt);
    struct Wall {
        float freeDistance;   // how far the step may go before the body touches it
        engine::Vec3 normal;  // level, pointing back at the animal
    };
    std::optional<Wall> wallAlong(engine::Vec3 step) const;
    // The step, cut short at a wall and slid along it.
    engine::Vec3 unblocked(engine::Vec3 step) const;
    void followGround(float dt);
    // The character mover it walks with, found or made on first use; null without a capsule.
    engine::CharacterMover* mover();
    void walkWithMover(engine::CharacterMover& mover, engine::Vec3 level, float dt);
    // Which of x, y, z its rigid body holds still.
    engine::FreezeFlags frozen() const;
    void chooseState();
    void publishToAnimator();

    AttackKind attack_ = AttackKind::None;
    double attackElapsed_ = 0;
    bool strikeLanded_ = false;
    bool grounded_ = true;
    float verticalSpeed_ = 0;
    float takeoffFeet_ = 0;    // feet height when the last jump or fall began
    bool runningNow_ = false;  // the toggle or the held key, this frame
    bool wasDead_ = false;
    float turnHeld_ = 0;  // seconds the turn key has been held
    int turnSide_ = 0;    // -1 left, 1 right, 0 none
    engine::Ref<engine::CharacterMover> mover_;
    bool lookedForMover_ = false;
};

}  // namespace game
