// The runner's shooting gallery: 40 shooters in a row fire a bullet each every 0.1 to 0.4 s,
// small spheres flying at 30 m/s without gravity and gone after 1.2 s, at 20 trigger targets
// 10 to 30 m ahead that count the bullets entering them. Bullets meet only targets: their layer
// is set not to collide with itself.
#include "engine/core/reflection.h"
#include "engine/physics_components/physics_components.h"
#include "workloads.h"

namespace peer {

namespace {

constexpr int kShooters = 40;
constexpr int kTargets = 20;
constexpr int kBulletLayer = 2;
constexpr int kTargetLayer = 3;
constexpr float kBulletSpeed = 30;
constexpr double kBulletLife = 1.2;

class Target : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Target)
    int hits = 0;
    void onTriggerEnter(const engine::Contact&) override {
        ++hits;
        ++counters().targetHits;
    }
};

// Hears the target it flies into: our triggers tell both sides, so the bullet needs no sensor of
// its own to know it hit.
class Bullet : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Bullet)
    void onTriggerEnter(const engine::Contact&) override { ++counters().bulletAreaHits; }
};

class Shooter : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Shooter)
    engine::GameObject* bullets = nullptr;

    void onCreate() override { reload(); }

    void reload() {
        invoke("fire", world().random().range(0.1f, 0.4f), [this] {
            fire();
            reload();
        });
    }

    void fire() {
        engine::World& w = world();
        // Fields are set before the body is made, as the content loader does.
        w.beginBatch();
        engine::GameObject& bullet = w.createObject("Bullet", bullets);
        bullet.setLayer(kBulletLayer);
        bullet.setPosition(gameObject().position());
        bullet.add<Bullet>();
        auto& body = bullet.add<engine::Rigidbody>();
        body.useGravity = false;
        bullet.add<engine::SphereCollider>().radius = 0.1f;
        w.endBatch();
        body.setVelocity({0, 0, -kBulletSpeed});
        w.destroy(bullet, kBulletLife);
        ++counters().shots;
    }
};

}  // namespace

engine::GameObject& buildBullets(engine::World& world) {
    auto* physics = world.service<engine::PhysicsSystem>();
    physics->setLayerCollision(kBulletLayer, kBulletLayer, false);
    world.beginBatch();
    engine::GameObject& scene = world.createObject("World");
    engine::GameObject& bullets = world.createObject("Bullets", &scene);
    for (int i = 0; i < kTargets; ++i) {
        engine::GameObject& target = world.createObject("Target", &scene);
        target.setLayer(kTargetLayer);
        target.setPosition({-19.0f + 2.0f * float(i), 1.0f, -world.random().range(10.0f, 30.0f)});
        target.add<Target>();
        auto& box = target.add<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 1};
    }
    for (int i = 0; i < kShooters; ++i) {
        engine::GameObject& shooter = world.createObject("Shooter", &scene);
        shooter.setPosition({-19.5f + float(i), 1.0f + 0.02f * float(i % 5), 0});
        shooter.add<Shooter>().bullets = &bullets;
    }
    world.endBatch();
    return bullets;
}

}  // namespace peer
