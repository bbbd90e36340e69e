/*
 * Three independent behaviours for loose objects in the goat levels, each acting on its own game
 * object. One turns the input axes into torque every frame, one answers a collision by launching
 * its body, and one answers a trigger by spawning an effect and destroying itself.
 */
#include "game/goat/loose_props.h"

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics_components/physics_components.h"

namespace game {

void PlayerController::describe(engine::TypeBuilder<PlayerController>& t) {
    t.field("Speed", &PlayerController::Speed);
}

void PlayerController::onFrame() {
    auto* input = world().service<engine::Input>();
    auto* body = gameObject().get<engine::Rigidbody>();
    if (!input || !body) return;
    const float dt = world().time().deltaTime;
    body->addTorque(
        {input->axis("Horizontal") * Speed * dt, 0, input->axis("Vertical") * Speed * dt});
}

void Soccerball::describe(engine::TypeBuilder<Soccerball>&) {}

void Soccerball::onFirstFrame() {
    if (auto* body = gameObject().get<engine::Rigidbody>()) body_ = body->handle();
}

void Soccerball::onCollisionEnter(const engine::Contact& contact) {
    if (!contact.other || contact.other->layer() != kKickLayer) return;
    // The handle is looked up again on each hit, so a body that is gone gives null and the kick is
    // dropped.
    auto* body = static_cast<engine::Rigidbody*>(engine::objectTable().get(body_));
    if (!body) return;
    // Freed first, since a frozen axis would take no motion from the force.
    body->releaseConstraints();
    body->addForce(gameObject().forward() * 200.0f);
    if (auto* audio = gameObject().get<engine::AudioSource>()) audio->play();
}

void PowerUp::describe(engine::TypeBuilder<PowerUp>& t) {
    t.field("pickupEffect", &PowerUp::pickupEffect);
}

void PowerUp::onTriggerEnter(const engine::Contact& contact) {
    if (!contact.other || !contact.other->compareTag("Player")) return;
    if (pickupEffect)
        engine::instantiate(pickupEffect, gameObject().position(), gameObject().rotation());
    world().destroy(gameObject());
}

}  // namespace game
