#include "game/runner/gun_pistol.h"

#include "engine/graphics/renderers.h"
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
    t.field("active", &Gun_Pistol::active);
}

void Gun_Pistol::onFirstFrame() {
    counter = world().random().range(kShortest, kLongest);
    pl = Gun_Player::Ins ? Gun_Player::Ins.get() : world().findObjectOfType<Gun_Player>();
}

void Gun_Pistol::onFrame() {
    Gun_Player* squad = pl.get();
    if (!squad || !squad->gamerun || isInvoking("Shoot")) return;
    // The run is on and no shot is loaded: the next leaves `counter` seconds from now. Loaded
    // here, the frame after the last shot, a shot takes its interval and one frame, as a count of
    // frame times that skips the frame it fires in does.
    invoke("Shoot", counter, [this] { shoot(); });
}

void Gun_Pistol::shoot() {
    Gun_Player* squad = pl.get();
    // The run ended, or the member went, while the shot was loaded.
    if (!squad || !squad->gamerun || !isActiveAndEnabled()) return;
    counter = world().random().range(kShortest, kLongest);
    if (!active) return;
    engine::GameObject* muzzle = pos_bullet ? pos_bullet.get() : &gameObject();
    Gun_Bullet::fire(bullet_pref, muzzle->position(), muzzle->rotation(), speed_bullet);
}

// ---- Bullets ----

namespace {

constexpr float kParkDepth = -500;  // out of sight, below the track

// Parked bullets by template, ready to fire again. Handles: a scene load takes them away.
std::vector<std::pair<std::string, engine::Ref<Gun_Bullet>>>& park() {
    static std::vector<std::pair<std::string, engine::Ref<Gun_Bullet>>> parked;
    return parked;
}

void setDrawn(engine::GameObject& o, bool drawn) {
    for (auto* r : o.getAllInChildren<engine::MeshRenderer>(true))
        r->setEnabled(drawn);
}

}  // namespace

void Gun_Bullet::describe(engine::TypeBuilder<Gun_Bullet>&) {}

Gun_Bullet* Gun_Bullet::fire(const engine::TemplateRef& look, engine::Vec3 at, engine::Quat turn,
                             float impulse) {
    Gun_Bullet* bullet = nullptr;
    auto& parked = park();
    // Takes from the back of the list. Entries with another template name, or whose handle no
    // longer leads to a bullet, are dropped from the list on the way to a match.
    while (!parked.empty() && !bullet) {
        auto [name, ref] = parked.back();
        parked.pop_back();
        if (name == look.name) bullet = ref.get();
    }
    if (bullet) {
        bullet->parked_ = false;
        setDrawn(bullet->gameObject(), true);
        bullet->gameObject().setPositionAndRotation(at, turn);
    } else {
        engine::GameObject* copy = engine::instantiate(look, at, turn);
        if (!copy || !(bullet = copy->get<Gun_Bullet>())) return nullptr;
        // Remembers the template name, which retire needs to park the bullet under the right look.
        bullet->look_ = look.name;
    }
    bullet->arm();
    if (auto* body = bullet->gameObject().get<engine::Rigidbody>()) {
        // A reused body must start from rest, or the impulse would add to leftover motion.
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
        // The push is along world z, whatever way the muzzle is turned. An impulse of 80 gives a
        // body of mass 1 a speed of 80.
        body->addImpulse(engine::Vec3{0, 0, 1} * impulse);
    }
    return bullet;
}

void Gun_Bullet::arm() {
    spent_ = false;
    armed_ = true;
    // Drops a timer left from an earlier arming, which would otherwise end the new flight early.
    cancelInvoke("Retire");
    invoke("Retire", kLifetime, [this] { retire(); });
}

// A bullet made some other way than by a gun lives its 1.2 s too.
void Gun_Bullet::onFirstFrame() {
    // A bullet from fire is armed already, and arming it again would restart its lifetime.
    if (!armed_) arm();
}

void Gun_Bullet::retire() {
    // Makes a second call harmless. Parked twice, one bullet could be handed out for two shots at
    // once.
    if (parked_) return;
    cancelInvoke("Retire");
    if (look_.empty()) {  // not a gun's: nothing to fire it again
        world().destroy(gameObject());
        parked_ = true;
        return;
    }
    parked_ = true;
    // Only the renderers go off. The object itself stays active, so the parked_ tests in spend and
    // onTriggerEnter are what keep it from hitting anything.
    setDrawn(gameObject(), false);
    if (auto* body = gameObject().get<engine::Rigidbody>()) {
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
    gameObject().setPosition({0, kParkDepth, 0});
    park().emplace_back(look_, this);
}

void Gun_Bullet::retireAll() {
    auto* w = engine::World::current();
    if (!w) return;
    for (Gun_Bullet* b : w->findObjectsOfType<Gun_Bullet>())
        if (b->flying()) b->retire();
}

void Gun_Bullet::clearPark() {
    park().clear();
}

bool Gun_Bullet::spend() {
    if (spent_ || parked_) return false;
    spent_ = true;
    retire();
    return true;
}

// The tag picks which component to look for: walls and barrels carry theirs on the parent of the
// collider's object, the other targets on the object itself. If the component is absent the bullet
// flies on unspent. In each branch the bullet is spent before the target reacts, so it is already
// gone when the target's own code runs.
void Gun_Bullet::onTriggerEnter(const engine::Contact& contact) {
    if (spent_ || parked_) return;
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
