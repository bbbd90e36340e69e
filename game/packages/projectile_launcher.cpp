#include "game/packages/projectile_launcher.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/key_names.h"
#include "engine/physics_components/physics_components.h"
#include "game/packages/projectile.h"

namespace game {

void ProjectileLauncher::describe(engine::TypeBuilder<ProjectileLauncher>& t) {
    t.field("ammunition", &ProjectileLauncher::ammunition);
    t.field("projectile", &ProjectileLauncher::projectile);
    t.field("muzzle", &ProjectileLauncher::muzzle);
    t.field("launchSpeed", &ProjectileLauncher::launchSpeed);
    t.field("lifetime", &ProjectileLauncher::lifetime);
    engine::keyNameField(t.field("fireKey", &ProjectileLauncher::fireKey));
    t.operation("Fire", &ProjectileLauncher::Fire);
    t.operation("AddAmmunition", &ProjectileLauncher::AddAmmunition);
}

void ProjectileLauncher::onFrame() {
    auto* input = world().service<engine::Input>();
    if (input && !fireKey.empty() && input->keyDown(fireKey)) Fire();
}

void ProjectileLauncher::Fire() {
    if (ammunition <= 0) return;
    if (!projectile) {
        engine::logWarning("{}: ProjectileLauncher has no projectile template; not firing",
                           gameObject().path());
        return;
    }
    engine::GameObject* from = muzzle ? muzzle.get() : &gameObject();
    engine::GameObject* shot = engine::instantiate(projectile, from->position(), from->rotation());
    if (!shot) return;  // the library has said which template is missing; keep the shot
    --ammunition;

    const engine::Vec3 velocity = from->forward() * launchSpeed;
    if (auto* body = shot->get<engine::Rigidbody>()) {
        body->setVelocity(velocity);
    } else {
        auto* flight = shot->get<Projectile>();
        // A template with neither a body nor a Projectile still flies: the added component starts
        // with an empty destroyOnTag, so contacts leave the copy alone.
        if (!flight) flight = &shot->add<Projectile>();
        flight->velocity = velocity;
    }
    if (lifetime > 0) world().destroy(*shot, lifetime);
    lastShot_ = shot;
}

void ProjectileLauncher::AddAmmunition(int amount) {
    // With 3 held, AddAmmunition(-5) gives max(0, -2), which is 0.
    ammunition = std::max(0, ammunition + amount);  // taking away never leaves a debt
}

}  // namespace game
