/*
 * Moves a shot by hand each frame unless a Rigidbody carries it, and sends trigger and solid
 * contacts through one shared check that destroys the object on a tag match.
 */
#include "game/packages/projectile.h"

#include "engine/physics_components/physics_components.h"

namespace game {

void Projectile::describe(engine::TypeBuilder<Projectile>& t) {
    t.field("velocity", &Projectile::velocity);
    t.field("destroyOnTag", &Projectile::destroyOnTag);
}

void Projectile::onFrame() {
    if (gameObject().get<engine::Rigidbody>()) return;  // the body carries it
    // Scaling by deltaTime keeps the speed independent of frame rate: 18 units per second over a
    // 0.02 s frame moves 0.36 units.
    gameObject().translate(velocity * time().deltaTime);
}

void Projectile::onTriggerEnter(const engine::Contact& contact) {
    hit(contact);
}
void Projectile::onCollisionEnter(const engine::Contact& contact) {
    hit(contact);
}

void Projectile::hit(const engine::Contact& contact) {
    if (destroyOnTag.empty() || !contact.other) return;
    if (contact.other->compareTag(destroyOnTag)) world().destroy(gameObject());
}

}  // namespace game
