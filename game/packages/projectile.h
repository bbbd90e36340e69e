// Projectile: a launched copy in flight. Flies at its velocity when it has no physics body of
// its own (a body carries itself), and removes its object on touching anything tagged as in
// `destroyOnTag`. It touches only its own object.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace game {

class Projectile : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Projectile)

    engine::Vec3 velocity;     // world units per second; used only without a Rigidbody
    std::string destroyOnTag;  // empty: contacts never remove it

    static void describe(engine::TypeBuilder<Projectile>& t);

    void onFrame() override;
    void onTriggerEnter(const engine::Contact& contact) override;
    void onCollisionEnter(const engine::Contact& contact) override;

  private:
    void hit(const engine::Contact& contact);
};

}  // namespace game
