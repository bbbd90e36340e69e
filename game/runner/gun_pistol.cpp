#include "game/runner/gun_pistol.h"

#include "engine/physics_components/physics_components.h"
#include "game/runner/enemies.h"
#include "game/runner/gun_player.h"
#include "game/runner/obstacles.h"

namespace game {

void Gun_Pistol::describe(engine::TypeBuilder<Gun_Pistol>& t) {
    t.field("pos_bullet", &Gun_Pistol::pos_bullet);
    t.field("speed_bullet", &Gun_Pistol::speed_bullet);
    t.field("bullet_pref", &Gun_Pistol::bullet_pref);
    t.field("WaterMelonGun", &Gun_Pistol::WaterMelonGun);
    t.field("pl", &Gun_Pistol::pl);
    t.field("counter", &Gun_Pistol::counter);
    t.field("cnt", &Gun_Pistol::cnt);
    t.field("active", &Gun_Pistol::active);
}

void Gun_Pistol::onFirstFrame() {
    counter = world().random().range(kShortest, kLongest);
    pl = Gun_Player::Ins ? Gun_Player::Ins.get() : world().findObjectOfType<Gun_Player>();
}

void Gun_Pistol::onFrame() {
    Gun_Player* squad = pl.get();
    if (!squad || !squad->gamerun) return;
    if (counter > cnt) {
        cnt += time().deltaTime;
        return;
    }
    cnt = 0;
    counter = world().random().range(kShortest, kLongest);
    if (!active) return;
    engine::GameObject* muzzle = pos_bullet ? pos_bullet.get() : &gameObject();
    engine::GameObject* bullet =
        engine::instantiate(bullet_pref, muzzle->position(), muzzle->rotation());
    if (!bullet) return;
    if (auto* body = bullet->get<engine::Rigidbody>())
        body->addImpulse(engine::Vec3{0, 0, 1} * speed_bullet);
}

void Gun_Bullet::describe(engine::TypeBuilder<Gun_Bullet>&) {}

void Gun_Bullet::onFirstFrame() {
    world().destroy(gameObject(), kLifetime);
}

bool Gun_Bullet::spend() {
    if (spent_) return false;
    spent_ = true;
    world().destroy(gameObject());
    return true;
}

void Gun_Bullet::onTriggerEnter(const engine::Contact& contact) {
    if (spent_) return;
    engine::GameObject* other =
        contact.otherCollider ? &contact.otherCollider->gameObject() : contact.other;
    if (!other) return;
    engine::GameObject* parent = other->parent();
    if (other->compareTag("wall")) {
        if (auto* wall = parent ? parent->get<Gun_WallObstacle>() : nullptr) {
            spend();
            wall->decrease_wall();
        }
    } else if (other->compareTag("barrell")) {
        if (auto* barrel = parent ? parent->get<Gun_BarrellObstacle>() : nullptr) {
            spend();
            barrel->decrease_barrell();
        }
    } else if (other->compareTag("enemy")) {
        if (auto* enemy = other->get<Gun_Enemy>()) {
            spend();
            enemy->enemy_death();
        }
    } else if (other->compareTag("devil")) {
        if (auto* boss = other->get<Gun_DevilEnemy>()) {
            spend();
            boss->enemy_death();
        }
    } else if (other->compareTag("car")) {
        if (auto* car = other->get<Gun_Car>()) {
            spend();
            car->decrease_car();
        }
    }
}

}  // namespace game
