#include "game/runner/enemies.h"

#include "engine/graphics/model_renderer.h"
#include "game/common/object_switches.h"
#include "game/runner/gun_player.h"
#include "game/runner/gun_ui_manager.h"
#include "game/runner/runner_rules.h"
#include "game/runner/sound_manager.h"

namespace game {

namespace {
constexpr double kBodyLife = 3.0;
constexpr double kCoinLife = 2.5;
constexpr double kCarPartLife = 3.0;

}  // namespace

// ---- Enemies ----

void Gun_Enemy::describe(engine::TypeBuilder<Gun_Enemy>& t) {
    t.field("rb", &Gun_Enemy::rb);
    t.field("cl", &Gun_Enemy::cl);
    t.field("active", &Gun_Enemy::active);
    t.field("enemy1", &Gun_Enemy::enemy1);
    t.field("enemy2", &Gun_Enemy::enemy2);
    t.field("money", &Gun_Enemy::money);
    t.operation("enemy_death", &Gun_Enemy::enemy_death);
}

void Gun_Enemy::onFirstFrame() {
    rb = gameObject().get<engine::Rigidbody>();
    cl = gameObject().get<engine::CapsuleCollider>();
    active = true;
}

void Gun_Enemy::enemy_death() {
    // The fallen body stays for three seconds and can be hit again; without this check each
    // further hit would pay out once more.
    if (!active) return;
    SoundManager::PlayIfPresent("enemy");
    setActive(enemy1, false);
    setActive(enemy2, true);
    if (engine::Rigidbody* body = rb.get()) {
        // A kinematic body does not respond to impulses, so it has to be released before the push.
        body->setKinematic(false);
        body->addImpulse({0, 20, 30});
    }
    // The removal is only scheduled, so the object is still there for the coin and UI steps that
    // follow.
    world().destroy(gameObject(), kBodyLife);
    money_explosion();
    if (Gun_UiManager* ui = Gun_UiManager::instance.get()) {
        ui->instantiate_money_anim();
        ui->increase_money();
    }
    active = false;
}

void Gun_Enemy::money_explosion() {
    auto& rng = world().random();
    for (const auto& ref : money) {
        engine::Rigidbody* coin = ref.get();
        if (!coin) continue;
        engine::GameObject& o = coin->gameObject();
        o.setActive(true);
        // Detached so that the coins follow their own impulses and not the enemy, which is being
        // thrown at the same moment.
        o.setParent(nullptr);
        coin->setKinematic(false);
        // Integer draws include both ends, so a and c are each -1 or 0. A coin gets -2.5 or 0
        // along x and z, and 2.5 to 3.75 upwards.
        const float a = static_cast<float>(rng.range(-1, 0));
        const float y = rng.range(1.0f, 1.5f);
        const float c = static_cast<float>(rng.range(-1, 0));
        coin->addImpulse({2.5f * a, 2.5f * y, 2.5f * c});
        world().destroy(o, kCoinLife);
    }
}

// ---- The boss ----

void Gun_DevilEnemy::describe(engine::TypeBuilder<Gun_DevilEnemy>& t) {
    t.field("rb", &Gun_DevilEnemy::rb);
    t.field("active", &Gun_DevilEnemy::active);
    t.field("number", &Gun_DevilEnemy::number);
    t.field("text", &Gun_DevilEnemy::text);
    t.field("anim", &Gun_DevilEnemy::anim);
    t.operation("enemy_death", &Gun_DevilEnemy::enemy_death);
}

void Gun_DevilEnemy::onFirstFrame() {
    rb = gameObject().get<engine::Rigidbody>();
    active = true;
    number = world().random().range(kFewestHits, kMostHits);
    if (text) text->text = std::to_string(number);
}

void Gun_DevilEnemy::enemy_death() {
    if (number != 1) {
        --number;
        if (text) text->text = std::to_string(number);
        flinch();
        return;
    }
    if (!active) return;
    if (engine::Rigidbody* body = rb.get()) {
        body->setKinematic(false);
        body->addImpulse({0, 24, 36});
    }
    if (text) text->gameObject().setActive(false);
    if (engine::Animator* a = anim.get()) a->play("death");
    world().destroy(gameObject(), kBodyLife);
    active = false;
}

void Gun_DevilEnemy::flinch() {
    engine::Animator* a = anim.get();
    if (!a || !active) return;
    // Under fire the hits come faster than a flinch lasts: one plays to its end before the
    // next, and a strike (the boss has caught the squad) is never cut short.
    const auto* model = gameObject().getInChildren<engine::ModelRenderer>(true);
    const double length = model ? model->clipLength("hurt") : 0.0;
    const std::string& state = a->currentState();
    if (state == "hurt" ? a->stateTime() < length : state != "idle") return;
    a->play("hurt");
}

// ---- The car ----

void Gun_Car::describe(engine::TypeBuilder<Gun_Car>& t) {
    t.field("money", &Gun_Car::money);
    t.field("car_parts", &Gun_Car::car_parts);
    t.field("number", &Gun_Car::number);
    t.field("anim", &Gun_Car::anim);
    t.field("speed", &Gun_Car::speed);
    t.field("active", &Gun_Car::active);
    t.field("pos", &Gun_Car::pos);
    t.field("text", &Gun_Car::text);
    t.operation("decrease_car", &Gun_Car::decrease_car);
}

void Gun_Car::onFirstFrame() {
    number = world().random().range(kFewestHits, kMostHits);
    showNumber();
}

void Gun_Car::showNumber() {
    if (text) text->text = std::to_string(number);
}

void Gun_Car::stopSquadAndWin() {
    // Falls back to searching the world when the shared squad reference is empty, so the squad is
    // stopped before the win screen comes up.
    if (Gun_Player* squad =
            Gun_Player::Ins ? Gun_Player::Ins.get() : world().findObjectOfType<Gun_Player>())
        squad->stopRun();
    if (Gun_UiManager* ui = Gun_UiManager::instance.get()) ui->show_win();
}

void Gun_Car::onFrame() {
    if (!active) return;
    engine::GameObject& car = gameObject();
    car.translate(car.forward() * (speed * time().deltaTime));
    // Only z is compared, so the finish works for a car driving towards larger z. Without `pos`
    // the car drives on until hits end it.
    if (engine::GameObject* end = pos.get(); end && car.position().z >= end->position().z) {
        // Clearing this first ends both the driving and the counting of hits, so the win is shown
        // once.
        active = false;
        if (engine::Animator* a = anim.get()) a->play("lost");
        stopSquadAndWin();
    }
}

void Gun_Car::decrease_car() {
    if (!active) return;
    auto& rng = world().random();
    // The last hits each release one part, from the back of the list. With 5 parts, the hit at
    // number 5 throws car_parts[4], and the hit at number 1 throws car_parts[0] and also explodes
    // the car. Higher numbers release nothing.
    if (number >= 1 && number <= static_cast<int>(car_parts.size())) {
        if (engine::Rigidbody* part = car_parts[static_cast<std::size_t>(number - 1)].get()) {
            part->setKinematic(false);
            part->addImpulse(
                {40.0f * rng.range(-2, 1), 40.0f * rng.range(1, 2), 40.0f * rng.range(-5, 4)});
            world().destroy(part->gameObject(), kCarPartLife);
        }
    }
    if (number != 1) {
        --number;
        showNumber();
        return;
    }
    active = false;
    if (text) text->gameObject().setActive(false);
    if (engine::Animator* a = anim.get()) a->play("explosion");
    SoundManager::PlayIfPresent("car_explosion");
    stopSquadAndWin();
    for (const auto& ref : money) {
        engine::Rigidbody* coin = ref.get();
        if (!coin) continue;
        coin->setKinematic(false);
        coin->addImpulse({15.0f * rng.range(-2, 1), 15.0f, 15.0f * rng.range(-5, 4)});
    }
}

}  // namespace game
