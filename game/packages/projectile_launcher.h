// ProjectileLauncher: the player's ranged shot. Holds the ammunition count (which the goat game
// reads and raises) and, on Fire, spends one and sends a copy of the projectile template out of
// the muzzle along its forward direction; each copy is removed after its lifetime. It makes and
// launches copies only; what a copy does on hitting something is the Projectile's business.
#pragma once

#include <string>
#include "engine/content/content_library.h"

#include "engine/core/reflection.h"

namespace game {

class ProjectileLauncher : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(ProjectileLauncher)

    int ammunition = 0;
    engine::TemplateRef projectile;
    engine::ObjectRef muzzle;  // empty: this object
    float launchSpeed = 18;
    float lifetime = 4;  // seconds of game time before a copy is removed; 0 or less: it stays
    // The key that fires; empty where a button on screen owns the key and fires through it.
    std::string fireKey = "f";

    static void describe(engine::TypeBuilder<ProjectileLauncher>& t);

    void onFrame() override;  // `fireKey` fires

    // Spends one shot when there is one; does nothing at zero or without a usable template.
    void Fire();
    void AddAmmunition(int amount);

    // The copy made by the last shot that fired, while it lasts.
    engine::GameObject* lastShot() const { return lastShot_.get(); }

  private:
    engine::ObjectRef lastShot_;
};

}  // namespace game
