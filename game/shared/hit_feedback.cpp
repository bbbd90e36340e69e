#include "game/shared/hit_feedback.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/ui/widgets.h"
#include "game/shared/wild_animal.h"

namespace game {

namespace {

long gLanded = 0;

constexpr engine::Color kHitColour{1.0f, 0.35f, 0.25f, 1};
constexpr engine::Color kWhiffColour{0.85f, 0.9f, 1.0f, 1};

// A short-lived label in the world, with the sound of the moment.
void floatText(engine::World& world, engine::Vec3 at, std::string text, engine::Color colour,
               float size, const char* clip) {
    engine::GameObject& o = world.createObject("HitNumber");
    o.setPosition(at);
    auto& label = o.add<engine::WorldText>();
    label.text = std::move(text);
    label.color = colour;
    label.size = size;
    o.add<FloatingText>();
    auto& sound = o.add<engine::AudioSource>();
    sound.spatial = true;
    sound.playOneShot(clip);
}

}  // namespace

// ---- FloatingText ----

void FloatingText::describe(engine::TypeBuilder<FloatingText>& t) {
    t.field("life", &FloatingText::life);
    t.field("rise", &FloatingText::rise);
}

void FloatingText::onFrame() {
    const float dt = time().unscaledDeltaTime;
    age_ += dt;
    engine::GameObject& self = gameObject();
    self.setPosition(self.position() + engine::Vec3::up() * (rise * dt));
    if (age_ >= life) world().destroy(self);
}

// ---- HitShake ----

void HitShake::describe(engine::TypeBuilder<HitShake>& t) {
    t.field("seconds", &HitShake::seconds);
    t.field("amplitude", &HitShake::amplitude);
}

void HitShake::start() {
    engine::GameObject* body = gameObject().child(0);
    if (!body) return;
    if (!shaking_) rest_ = body->localPosition();
    shaking_ = true;
    left_ = seconds;
}

void HitShake::onFrame() {
    if (!shaking_) return;
    engine::GameObject* body = gameObject().child(0);
    if (!body) {
        shaking_ = false;
        return;
    }
    left_ -= time().unscaledDeltaTime;
    if (left_ <= 0) {
        body->setLocalPosition(rest_);
        shaking_ = false;
        return;
    }
    // Side to side, fading out.
    const float phase = left_ * 60.0f;
    const float swing = amplitude * (left_ / seconds) * std::sin(phase);
    body->setLocalPosition(rest_ + engine::Vec3{swing, 0, 0});
}

// ---- StrikeReach, StrikeMarker ----

void StrikeReach::describe(engine::TypeBuilder<StrikeReach>& t) {
    t.field("reach", &StrikeReach::reach);
}

void StrikeMarker::describe(engine::TypeBuilder<StrikeMarker>& t) {
    t.field("tag", &StrikeMarker::tag);
    t.field("reach", &StrikeMarker::reach);
    t.field("marker", &StrikeMarker::marker);
}

void StrikeMarker::onFrame() {
    const engine::Vec3 here = gameObject().position();
    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (engine::GameObject* o : world().findAllWithTag(tag)) {
        if (wild::animBool(*o, "die")) continue;  // a body is no target
        const float d = engine::distance(here, o->position());
        const StrikeReach* own = o->get<StrikeReach>();
        if (d <= (own ? own->reach : reach) && d < best) {
            best = d;
            nearest = o;
        }
    }
    marked_ = nearest;
    engine::GameObject* ring = marker.get();
    if (!ring) return;
    if (ring->activeSelf() != (nearest != nullptr)) ring->setActive(nearest != nullptr);
    if (nearest) ring->setPosition(nearest->position() + engine::Vec3{0, 0.05f, 0});
}

// ---- The two moments ----

namespace feedback {

void shake(engine::GameObject& target) {
    auto* shaker = target.get<HitShake>();
    if (!shaker) shaker = &target.add<HitShake>();
    shaker->start();
}

void hitLanded(engine::GameObject& target, float damage, float height) {
    ++gLanded;
    shake(target);
    floatText(target.world(), target.position() + engine::Vec3{0, height, 0},
              fmt::format("-{}", static_cast<int>(std::lround(damage))), kHitColour, 1.4f,
              kHitSound);
}

float numberHeight(const engine::Behaviour& healthBar) {
    const engine::GameObject& bar = healthBar.gameObject();
    const engine::GameObject* animal = bar.parent();
    return animal ? bar.position().y - animal->position().y + 0.6f : 2.2f;
}

void attackMissed(engine::GameObject& attacker) {
    floatText(attacker.world(),
              attacker.position() + attacker.forward() * 1.6f + engine::Vec3{0, 1.2f, 0}, "whiff",
              kWhiffColour, 1.0f, kWhiffSound);
}

long landedHits() {
    return gLanded;
}

}  // namespace feedback

}  // namespace game
