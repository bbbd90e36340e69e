#include "game/packages/animal_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/input/key_names.h"
#include "engine/physics_components/physics_components.h"
#include "game/packages/ground_probe.h"

namespace game {

namespace {

// How far above its feet the animal looks for ground (steps and slopes it walks up in one
// frame), how far below it still counts as standing (slopes down), and how deep a fall is
// searched at all.
constexpr float kStepUp = 0.6f;
constexpr float kStepDown = 0.6f;
constexpr float kFallSearch = 200.0f;
// Surfaces facing up more than this (about 60 degrees of slope) are walked up, not into.
constexpr float kSteepestWalkable = 0.5f;
// Frame times are sums of a fixed step; this keeps 12 frames of 1/60 s from reading as 0.1999.
constexpr double kTimeSlack = 1e-6;

void setIntIfPresent(engine::Animator& a, const char* name, int value) {
    if (a.hasParameter(name)) a.setInteger(name, value);
}
void setBoolIfPresent(engine::Animator& a, const char* name, bool value) {
    if (a.hasParameter(name)) a.setBool(name, value);
}

}  // namespace

void AnimalController::describe(engine::TypeBuilder<AnimalController>& t) {
    t.field("walkSpeed", &AnimalController::walkSpeed);
    t.field("runSpeed", &AnimalController::runSpeed);
    t.field("turnSpeed", &AnimalController::turnSpeed);
    t.field("turnEaseIn", &AnimalController::turnEaseIn);
    t.field("jumpSpeed", &AnimalController::jumpSpeed);
    t.field("gravity", &AnimalController::gravity);
    t.field("attackDuration", &AnimalController::attackDuration);
    t.field("attackHitTime", &AnimalController::attackHitTime);
    t.field("groundOffset", &AnimalController::groundOffset);
    t.field("bodyRadius", &AnimalController::bodyRadius);
    t.field("running", &AnimalController::running);
    t.field("useAttackKeys", &AnimalController::useAttackKeys);
    t.field("animator", &AnimalController::animator);
    t.field("onAttack", &AnimalController::onAttack);
    t.field("onSpecialAttack", &AnimalController::onSpecialAttack);
    t.field("currentState", &AnimalController::currentState);
    t.field("currentMode", &AnimalController::currentMode);
    t.field("speed", &AnimalController::speed);
    t.operation("Jump", &AnimalController::Jump);
    t.operation("Attack", &AnimalController::Attack);
    t.operation("SpecialAttack", &AnimalController::SpecialAttack);
    t.operation("SetRun", &AnimalController::SetRun);
}

// ---- Each frame ----

void AnimalController::onDisable() {
    // A strike must not land later from an attack begun before the controller was switched off,
    // and the body should not keep walking on the spot.
    cancelAttack();
    verticalSpeed_ = 0;
    grounded_ = true;
    speed = 0;
    currentState = kIdle;
    publishToAnimator();
}

void AnimalController::onFrame() {
    if (dead()) {
        if (!wasDead_) {
            cancelAttack();
            speed = 0;
            currentState = kIdle;
            publishToAnimator();
        }
        wasDead_ = true;
        return;
    }
    wasDead_ = false;

    const float dt = time().deltaTime;
    if (attacking()) advanceAttack(dt);

    if (auto* input = world().service<engine::Input>()) {
        if (input->keyDown(engine::keys::kSpace)) Jump();
        if (useAttackKeys && input->keyDown("j")) Attack();
        if (useAttackKeys && input->keyDown("k")) SpecialAttack();
    }
    turnAndMove(dt);
    if (!mover() && !frozen().positionY) followGround(dt);
    chooseState();
    publishToAnimator();
}

float AnimalController::easedTurn(const engine::Input& input, float turn, float dt) {
    if (turnEaseIn <= 0 || input.axisOverridden("Horizontal")) return turn;
    const int side = (turn > 0) - (turn < 0);
    if (side == 0 || side != turnSide_) turnHeld_ = 0;
    turnSide_ = side;
    if (side == 0) return 0;
    turnHeld_ += dt;
    return turn * std::min(1.0f, turnHeld_ / turnEaseIn);
}

void AnimalController::turnAndMove(float dt) {
    auto* input = world().service<engine::Input>();
    const float turn = input ? easedTurn(*input, input->axis("Horizontal"), dt) : 0.0f;
    const float forwardInput = input ? input->axis("Vertical") : 0.0f;
    runningNow_ =
        running ||
        (input && (input->key(engine::keys::kLeftShift) || input->key(engine::keys::kRightShift)));

    engine::GameObject& body = gameObject();
    if (turn != 0 && dt > 0)
        body.setRotation(engine::Quat::angleAxis(turn * turnSpeed * dt, engine::Vec3::up()) *
                         body.rotation());

    // Forward along the ground plane, so a tilted body never walks into the air or the soil.
    engine::Vec3 forward = body.forward();
    forward.y = 0;
    forward = forward.normalized();
    const float velocity = forwardInput * (runningNow_ ? runSpeed : walkSpeed);
    const engine::FreezeFlags hold = frozen();
    engine::Vec3 level = forward * velocity;
    if (hold.positionX) level.x = 0;
    if (hold.positionZ) level.z = 0;
    if (engine::CharacterMover* m = mover()) {
        walkWithMover(*m, level, dt);
        return;
    }
    if (level.length() == 0 || dt <= 0) {
        speed = 0;
        return;
    }
    const engine::Vec3 moved = unblocked(level * dt);
    speed = moved.length() / dt;
    body.translate(moved);
}

std::optional<AnimalController::Wall> AnimalController::wallAlong(engine::Vec3 step) const {
    const float length = step.length();
    engine::PhysicsSystem* physics = engine::physicsSystem();
    if (length <= 0 || !physics) return std::nullopt;
    const engine::GameObject& body = gameObject();
    // Looked for above what the animal simply steps onto, so kerbs and ramps never stop it.
    engine::Vec3 from = body.position();
    from.y += kStepUp + 0.05f - groundOffset;
    const engine::Vec3 direction = step / length;
    // Far enough ahead to keep the radius from walls met at up to 70 degrees off square.
    const auto hit = physics->raycast(from, direction, length + 3 * bodyRadius, engine::kAllLayers,
                                      /*hitTriggers=*/false, &body);
    if (!hit || hit->normal.y > kSteepestWalkable) return std::nullopt;
    // Loose bodies are pushed about by the animal, not walked around.
    if (hit->collider) {
        const engine::Rigidbody* loose = hit->collider->attachedRigidbody();
        if (loose && !loose->isKinematic) return std::nullopt;
    }
    engine::Vec3 normal{hit->normal.x, 0, hit->normal.z};
    normal = normal.length() > 1e-4f ? normal.normalized() : direction * -1.0f;
    // The body keeps its radius from the wall's face, however slanted the approach.
    const float facing = -dot(direction, normal);
    if (facing <= 1e-3f) return std::nullopt;
    const float free = hit->distance - bodyRadius / facing;
    if (free >= length) return std::nullopt;
    return Wall{std::max(0.0f, free), normal};
}

engine::Vec3 AnimalController::unblocked(engine::Vec3 step) const {
    const auto wall = wallAlong(step);
    if (!wall) return step;
    const engine::Vec3 reach = step.normalized() * std::min(wall->freeDistance, step.length());
    // What is left of the step slides along the wall, unless that runs into another.
    engine::Vec3 rest = step - reach;
    rest = rest - wall->normal * dot(rest, wall->normal);
    if (rest.length() < 1e-5f || wallAlong(rest)) return reach;
    return reach + rest;
}

engine::CharacterMover* AnimalController::mover() {
    if (engine::CharacterMover* m = mover_.get()) return m;
    if (lookedForMover_) return nullptr;
    lookedForMover_ = true;
    engine::GameObject& body = gameObject();
    if (!body.get<engine::CapsuleCollider>() || !world().service<engine::PhysicsSystem>())
        return nullptr;
    engine::CharacterMover* m = body.get<engine::CharacterMover>();
    if (!m) {
        m = &body.add<engine::CharacterMover>();
        m->stepHeight = kStepUp;
        m->snapDistance = kStepDown;
        m->slopeLimit = std::acos(kSteepestWalkable) * 180.0f / 3.14159265f;
    }
    mover_ = engine::Ref<engine::CharacterMover>(m);
    return m;
}

void AnimalController::walkWithMover(engine::CharacterMover& m, engine::Vec3 level, float dt) {
    if (dt <= 0) {
        speed = 0;
        return;
    }
    const engine::GameObject& body = gameObject();
    const engine::Vec3 before = body.position();
    if (frozen().positionY) {
        verticalSpeed_ = 0;
    } else if (grounded_ && verticalSpeed_ <= 0) {
        verticalSpeed_ = -gravity * dt;  // pressed to the ground, so slopes down are followed
    } else {
        verticalSpeed_ -= gravity * dt;
    }
    const engine::Vec3 after = m.move({level.x, verticalSpeed_, level.z}, dt);
    const engine::Vec3 moved = body.position() - before;
    speed = std::hypot(moved.x, moved.z) / dt;
    if (speed < 1e-3f) speed = 0;
    verticalSpeed_ = after.y;
    if (m.grounded() && verticalSpeed_ <= 0) {
        grounded_ = true;
        verticalSpeed_ = 0;
    } else if (!frozen().positionY) {
        grounded_ = false;
    }
}

engine::FreezeFlags AnimalController::frozen() const {
    const engine::Rigidbody* body = gameObject().get<engine::Rigidbody>();
    return body ? body->freezeFlags() : engine::FreezeFlags{};
}

void AnimalController::followGround(float dt) {
    engine::GameObject& body = gameObject();
    engine::Vec3 position = body.position();
    const float feet = position.y - groundOffset;
    const engine::Vec3 probe{position.x, feet + kStepUp, position.z};
    const auto ground = groundHeightBelow(body, probe, kStepUp + kFallSearch);

    if (grounded_) {
        if (!ground) return;  // nothing below: keep the height we have
        if (feet - *ground > kStepDown) {
            // Walked off an edge: fall from here.
            grounded_ = false;
            verticalSpeed_ = 0;
            takeoffFeet_ = feet;
        } else {
            position.y = *ground + groundOffset;
            body.setPosition(position);
            return;
        }
    }

    verticalSpeed_ -= gravity * dt;
    float newFeet = feet + verticalSpeed_ * dt;
    // With no ground found at all the jump comes back down where it left.
    const float floor = ground ? *ground : takeoffFeet_;
    if (verticalSpeed_ <= 0 && newFeet <= floor) {
        newFeet = floor;
        verticalSpeed_ = 0;
        grounded_ = true;
    }
    position.y = newFeet + groundOffset;
    body.setPosition(position);
}

void AnimalController::chooseState() {
    const bool moving = speed > 0.01f;
    if (attacking())
        currentState = kAttack;
    else if (!grounded_)
        currentState = kJump;
    else if (moving)
        currentState = runningNow_ ? kRun : kWalk;
    else
        currentState = kIdle;
}

void AnimalController::publishToAnimator() {
    engine::Animator* a = animator.get();
    if (!a) return;
    setIntIfPresent(*a, "State", currentState);
    setIntIfPresent(*a, "Mode", currentMode);
    setBoolIfPresent(*a, "walk", currentState == kWalk);
    setBoolIfPresent(*a, "run", currentState == kRun);
    setBoolIfPresent(*a, "attack", attacking());
    setBoolIfPresent(*a, "Jump", !grounded_);
}

// ---- Attacks ----

void AnimalController::startAttack(AttackKind kind) {
    attack_ = kind;
    attackElapsed_ = 0;
    strikeLanded_ = false;
    currentState = kAttack;
    // Live from the press: whatever asks for a hit on the same press must already see it.
    currentMode = kind == AttackKind::Special ? kModeSpecialStrike : kModeStrike;
    publishToAnimator();
}

void AnimalController::cancelAttack() {
    attack_ = AttackKind::None;
    attackElapsed_ = 0;
    strikeLanded_ = false;
    currentMode = kModeNormal;
}

void AnimalController::advanceAttack(float dt) {
    attackElapsed_ += dt;
    const double hitTime = std::clamp(attackHitTime, 0.0f, std::max(attackDuration, 0.0f));
    if (!strikeLanded_ && attackElapsed_ + kTimeSlack >= hitTime) {
        strikeLanded_ = true;
        (attack_ == AttackKind::Special ? onSpecialAttack : onAttack).invoke();
    }
    if (attackElapsed_ + kTimeSlack >= attackDuration) {
        attack_ = AttackKind::None;
        currentMode = kModeNormal;
    }
}

// ---- Operations ----

bool AnimalController::dead() const {
    const engine::Animator* a = animator.get();
    return a && a->hasParameter("die") && a->getBool("die");
}

bool AnimalController::canAct() const {
    return isActiveAndEnabled() && !dead();
}

void AnimalController::Jump() {
    if (!canAct() || !grounded_) return;
    grounded_ = false;
    verticalSpeed_ = jumpSpeed;
    takeoffFeet_ = gameObject().position().y - groundOffset;
}

void AnimalController::Attack() {
    if (canAct() && !attacking()) startAttack(AttackKind::Bite);
}

void AnimalController::SpecialAttack() {
    if (canAct() && !attacking()) startAttack(AttackKind::Special);
}

void AnimalController::SetRun(bool run) {
    running = run;
}

}  // namespace game
