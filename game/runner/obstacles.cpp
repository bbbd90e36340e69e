#include "game/runner/obstacles.h"

#include "engine/graphics/model_renderer.h"
#include "engine/graphics/renderers.h"
#include "engine/input/input.h"
#include "engine/physics_components/physics_components.h"
#include "game/common/object_switches.h"
#include "game/runner/game_manager.h"
#include "game/runner/gun_pistol.h"
#include "game/runner/sound_manager.h"
#include "game/shared/hit_feedback.h"

namespace game {

namespace {

constexpr double kBarrelPiecesLife = 2.0;
constexpr double kWallPiecesLife = 1.5;

// Sends a piece flying and removes it a little later.
void throwPiece(engine::GameObject* piece, engine::Vec3 impulse, double life) {
    if (!piece) return;
    // The body has to stop being kinematic before the impulse, since a kinematic body ignores
    // impulses. A piece without a body is not thrown but is still removed.
    if (auto* body = piece->get<engine::Rigidbody>()) {
        body->setKinematic(false);
        body->addImpulse(impulse);
    }
    piece->world().destroy(*piece, life);
}

}  // namespace

bool Gun_Obstacle::takeHit() {
    if (broken_) return false;
    // The shot shows on the obstacle at once; its count below says how many are left.
    feedback::shake(gameObject());
    if (number != 1) {
        --number;
        showNumber();
        return false;
    }
    broken_ = true;
    return true;
}

// Replaces whatever number the content gave, so the authored value does not survive the first
// frame.
void Gun_Obstacle::drawNumber() {
    number = world().random().range(kFewestHits, kMostHits);
    showNumber();
}

void Gun_Obstacle::showNumber() {
    if (engine::WorldText* label = text.get()) label->text = std::to_string(number);
}

// ---- Barrels ----

void Gun_BarrellObstacle::describe(engine::TypeBuilder<Gun_BarrellObstacle>& t) {
    using B = Gun_BarrellObstacle;
    t.field("barrell_parts", &B::barrell_parts);
    t.field("obstacle", &B::obstacle);
    t.field("text", &B::text);
    t.field("number", &B::number);
    t.field("mats", &B::mats).atLeast(1);
    t.operation("decrease_barrell", &B::decrease_barrell);
}

void Gun_BarrellObstacle::onFirstFrame() {
    generate_barrell();
}

void Gun_BarrellObstacle::generate_barrell() {
    engine::GameObject* body = obstacle.get();
    if (body && !mats.empty()) {
        auto* mesh = body->getInChildren<engine::MeshRenderer>(true);
        const std::vector<engine::ModelRenderer*> looks =
            body->getAllInChildren<engine::ModelRenderer>(true);
        if (mesh || !looks.empty()) {
            const engine::MaterialRef& paint =
                mats[static_cast<std::size_t>(world().random().range(0, int(mats.size()) - 1))];
            if (mesh) mesh->material = paint;
            // A barrel drawn by models has a look for each paint: the one wearing it shows.
            for (engine::ModelRenderer* look : looks)
                look->setEnabled(look->material == paint);
        }
    }
    drawNumber();
}

void Gun_BarrellObstacle::decrease_barrell() {
    // Everything below runs once per barrel, because takeHit returns false both for ordinary hits
    // and after the break.
    if (!takeHit()) return;
    setActive(obstacle, false);
    if (text) text->gameObject().setActive(false);
    SoundManager::PlayIfPresent("barrell");
    auto& rng = world().random();
    for (const engine::ObjectRef& piece : barrell_parts)
        throwPiece(piece.get(), {10.0f * rng.range(-1, 0), 10.0f, 10.0f * rng.range(-1, 0)},
                   kBarrelPiecesLife);
}

// A bullet in the barrel's own trigger is a hit too, unless that bullet has hit already.
void Gun_BarrellObstacle::onTriggerEnter(const engine::Contact& contact) {
    engine::GameObject* other =
        contact.otherCollider ? &contact.otherCollider->gameObject() : contact.other;
    // The broken test stands before spend, so a bullet passing through a broken barrel is not used
    // up by it. A tagged object without a Gun_Bullet still counts as a hit.
    if (!other || !other->compareTag("bullet") || broken_) return;
    if (auto* bullet = other->get<Gun_Bullet>(); bullet && !bullet->spend()) return;
    decrease_barrell();
}

void Gun_BarrellObstacle::onFrame() {
    if (!GameManager::developerKeysActive()) return;
    if (auto* input = world().service<engine::Input>(); input && input->keyDown("A"))
        decrease_barrell();
}

// ---- Walls ----

void Gun_WallObstacle::describe(engine::TypeBuilder<Gun_WallObstacle>& t) {
    using W = Gun_WallObstacle;
    t.field("wall_parts", &W::wall_parts);
    t.field("obstacle", &W::obstacle);
    t.field("text", &W::text);
    t.field("number", &W::number);
    t.operation("decrease_wall", &W::decrease_wall);
}

void Gun_WallObstacle::onFirstFrame() {
    generate_wall();
}

void Gun_WallObstacle::generate_wall() {
    drawNumber();
}

void Gun_WallObstacle::decrease_wall() {
    if (!takeHit()) return;
    if (text) text->gameObject().setActive(false);
    setActive(obstacle, false);
    SoundManager::PlayIfPresent("wall");
    auto& rng = world().random();
    // Sideways impulses lie between -20 and 10, and the z part between 10 and 40, so wall pieces
    // all fly towards positive z.
    for (const engine::ObjectRef& piece : wall_parts)
        throwPiece(piece.get(), {10.0f * rng.range(-2, 1), 10.0f, 10.0f * rng.range(1, 4)},
                   kWallPiecesLife);
}

void Gun_WallObstacle::onFrame() {
    if (!GameManager::developerKeysActive()) return;
    if (auto* input = world().service<engine::Input>(); input && input->key("Z")) decrease_wall();
}

}  // namespace game
