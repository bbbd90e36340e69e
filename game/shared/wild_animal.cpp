#include "game/shared/wild_animal.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/navigation_components/navigation.h"
#include "engine/ui/widgets.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/shared/hit_feedback.h"

namespace game {

namespace {
struct Registered {
    engine::Ref<engine::Behaviour> owner;
    WildAnimalReports::Answers answers;
};
Registered& registered() {
    static Registered r;
    return r;
}
// The answers of the live manager, or null when it is gone.
const WildAnimalReports::Answers* live() {
    const Registered& r = registered();
    return r.owner ? &r.answers : nullptr;
}
}  // namespace

void WildAnimalReports::registerManager(engine::Behaviour& manager, Answers answers) {
    registered() = {engine::Ref<engine::Behaviour>(manager), std::move(answers)};
}

bool WildAnimalReports::bite(int damage) {
    const Answers* a = live();
    // False tells the caller that nobody took the report; the other two reports answer the same
    // way.
    if (!a || !a->bite) return false;
    a->bite(damage);
    return true;
}

bool WildAnimalReports::populationTopUp() {
    const Answers* a = live();
    if (!a || !a->populationTopUp) return false;
    a->populationTopUp();
    return true;
}

bool WildAnimalReports::showCoins() {
    const Answers* a = live();
    if (!a || !a->showCoins) return false;
    a->showCoins();
    return true;
}

namespace wild {

int playerMode(const engine::GameObject* player) {
    if (!player) return 0;
    const auto* a = player->get<engine::Animator>();
    // A missing player, animator or Mode parameter reads as 0, which playerStrikeLive does not
    // count as a strike.
    return a && a->hasParameter("Mode") ? a->getInteger("Mode") : 0;
}

bool playerStrikeLive(const engine::GameObject* player) {
    const int mode = playerMode(player);
    return mode == 1001 || mode == 1002;
}

void setAnimBool(engine::GameObject& animal, const char* name, bool value) {
    // Animals differ in their animator parameters, so a name this one lacks is skipped.
    if (auto* a = animal.get<engine::Animator>(); a && a->hasParameter(name))
        a->setBool(name, value);
}

bool animBool(const engine::GameObject& animal, const char* name) {
    const auto* a = animal.get<engine::Animator>();
    return a && a->hasParameter(name) && a->getBool(name);
}

void turnToward(engine::GameObject& self, engine::Vec3 target, float fraction) {
    engine::Vec3 flat = target - self.position();
    // Dropping the height difference keeps the animal level when the target stands higher or
    // lower.
    flat.y = 0;
    if (flat.length() < 1e-4f || fraction <= 0) return;
    const engine::Quat goal = engine::Quat::lookRotation(flat.normalized());
    // The fraction is a share of the remaining turn, so the motion eases out. With a 0.02 s frame,
    // speed 5 covers a tenth of what is left, while speed 55 gives 1.1, capped to 1, and faces the
    // target at once.
    self.setRotation(engine::Quat::slerp(self.rotation(), goal, std::min(fraction, 1.0f)));
}

void alignUpTo(engine::GameObject& self, engine::Vec3 normal) {
    const engine::Vec3 up = self.up();
    const float length = normal.length();
    if (length < 1e-5f) return;
    const engine::Vec3 n = normal / length;
    const engine::Vec3 axis = engine::cross(up, n);
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float c = std::clamp(engine::dot(up, n), -1.0f, 1.0f);
    if (axis.length() < 1e-5f) return;  // already square (or upside down: left alone)
    const float degrees = std::acos(c) * 57.29578f;
    self.setRotation(engine::Quat::angleAxis(degrees, axis.normalized()) * self.rotation());
}

engine::Vec3 randomMeshPoint(engine::World& world, engine::Vec3 from, float distance) {
    // A point inside the unit sphere, by rejection.
    engine::Vec3 p;
    // About half the points of the cube fall inside the sphere, so 16 misses in a row are very
    // rare; if that happens, the last point is used as it is.
    for (int tries = 0; tries < 16; ++tries) {
        p = {world.random().range(-1.0f, 1.0f), world.random().range(-1.0f, 1.0f),
             world.random().range(-1.0f, 1.0f)};
        if (p.length() <= 1) break;
    }
    auto* nav = world.service<engine::NavigationSystem>();
    if (!nav) return from;
    const engine::NavPoint hit = nav->findNearest(from + p * distance, distance);
    // With no navigation service or no mesh point found, the caller gets its own starting position
    // back.
    return hit.status == engine::NavStatus::NotFound ? from : hit.position;
}

// Runs 5.5 s in real time: the coin image appears at 2.2 s, the reward is paid at 4 s and the
// animal is destroyed at the end. The sound and image references are held by value and tested
// again after each wait, since either object may go in the meantime; animal is a plain reference
// and must outlive the sequence.
engine::Sequence payAndRemove(engine::Behaviour& animal, engine::Ref<engine::AudioSource> au,
                              engine::ObjectRef coinImage, int reward) {
    if (engine::AudioSource* a = au.get()) a->play();
    co_await engine::waitRealtime(2.2);
    if (coinImage) coinImage->setActive(true);
    co_await engine::waitRealtime(1.8);
    WildAnimalReports::populationTopUp();
    // Stored before showCoins, so a display that reads the counter sees the new total. The reward
    // is paid even when no manager answers.
    addToStoredCounter(keys::Coins, reward);
    WildAnimalReports::showCoins();
    if (coinImage) coinImage->setActive(false);
    co_await engine::waitRealtime(1.5);
    if (engine::AudioSource* a = au.get()) a->stop();
    animal.world().destroy(animal.gameObject());
}

namespace {
engine::Sequence reopenAfterHit(bool& gate) {
    gate = false;
    co_await engine::wait(1.5);
    gate = true;
}
}  // namespace

bool takeHit(engine::Behaviour& animal, HitTarget hit) {
    if (!(hit.dis <= hit.damageRange) || !playerStrikeLive(hit.player) || !hit.applyDamage)
        return false;
    if (animal.gameObject().activeInHierarchy())
        animal.startSequence(reopenAfterHit(hit.applyDamage));
    engine::Slider* h = hit.health;
    if (!h) return false;
    h->setValue(h->value - static_cast<float>(hit.damage));
    if (hit.showsNumber)
        feedback::hitLanded(animal.gameObject(), static_cast<float>(hit.damage),
                            feedback::numberHeight(*h));
    return h->value <= 0;
}

}  // namespace wild

}  // namespace game
