#include "game/family/prey.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/ui/widgets.h"
#include "game/family/gamemanager_porani.h"
#include "game/packages/minimap.h"
#include "game/shared/hit_feedback.h"

namespace game {

namespace {
// Accepted when the game clock is at least `pause` past the last accepted hit.
bool pauseOver(const engine::World& world, float& lastDamageTime, double pause) {
    // A refused hit leaves lastDamageTime alone, so repeated attacks do not lengthen the pause.
    // With a pause of 3 and a hit accepted at 10, one at 12.9 is refused and one at 13 accepted.
    // From a stored 0, hits before game time 3 are refused as well.
    const double now = world.time().time;
    if (now < double(lastDamageTime) + pause) return false;
    lastDamageTime = static_cast<float>(now);
    return true;
}
}  // namespace

// ---- StoryAnimal ----

engine::Animator* StoryAnimal::ownAnimator() const {
    if (auto* a = gameObject().get<engine::Animator>()) return a;
    return gameObject().getInChildren<engine::Animator>(true);
}

float StoryAnimal::distanceTo(const engine::ObjectRef& other) const {
    const engine::GameObject* o = other.get();
    // A missing object counts as 1e9 away, beyond every hit and flight range used here, so callers
    // need no null check.
    return o ? (o->position() - gameObject().position()).length() : 1e9f;
}

bool StoryAnimal::dieSet() const {
    const engine::Animator* a = ownAnimator();
    return a && a->getBool("die");
}

void StoryAnimal::markDead(const engine::ObjectRef& blood) {
    // One bite kills a story prey: it shows as the whole of its health.
    feedback::hitLanded(gameObject(), kWholeHealth, 2.0f);
    engine::Animator* a = ownAnimator();
    if (!a) return;
    a->setBool("die", true);
    if (engine::GameObject* b = blood.get()) b->setActive(true);
}

void StoryAnimal::removeMarker() {
    if (!ownAnimator()) return;
    if (auto* item = gameObject().get<MinimapItem>()) item->DestroyMarker();
    for (MinimapRenderer* map : world().findObjectsOfType<MinimapRenderer>(true))
        map->removeMarker(gameObject());
}

void StoryAnimal::playDeathSound(const engine::Ref<engine::AudioSource>& au) {
    if (engine::AudioSource* source = au.get()) source->play();
}

// ---- StoryPrey ----

void StoryPrey::findPlayerAndSound() {
    // Only empty references are filled, so ones set beforehand stay, and the call may come from
    // both onCreate and onFirstFrame.
    if (!player) player = world().findWithTag("Animal");
    if (!au) au = gameObject().get<engine::AudioSource>();
}

void StoryPrey::onFirstFrame() {
    findPlayerAndSound();
    path_walk::start(gameObject(), waypoints.get(), currentwaypoint);
}

void StoryPrey::onFrame() {
    const float d = distanceTo(player);
    // This comes first because before may switch the animal off; when it returns true, nothing
    // further happens this frame.
    if (before(d)) return;
    engine::Animator* a = ownAnimator();
    Move move = moveFor(d);
    // Death or the end of the path overrides whatever moveFor said, Keep included, so the run flag
    // is cleared then too.
    if (path_walk::ended(waypoints.get()) || dieSet() || dead_) move = Move::Stand;
    // Keep takes no step along the path, yet leaves moveSpeed and the run flag as an earlier frame
    // set them.
    if (move == Move::Keep) return;
    if (move == Move::Stand) {
        moveSpeed = 0;
        if (a) a->setBool("run", false);
        return;
    }
    moveSpeed = runSpeed();
    if (a) a->setBool("run", true);
    path_walk::step(gameObject(), waypoints.get(), currentwaypoint, moveSpeed,
                    world().time().deltaTime);
}

// ---- sheep_controller_3 ----

void sheep_controller_3::describe(engine::TypeBuilder<sheep_controller_3>& t) {
    describePrey(t);
    t.field("win", &sheep_controller_3::win);
    t.field("lastDamageTime", &sheep_controller_3::lastDamageTime);
}

StoryPrey::Move sheep_controller_3::moveFor(float d) const {
    // Exactly 30 gives Keep, as does anything under 8, where before has normally taken the frame
    // already.
    if (d > 30) return Move::Stand;
    if (d >= 8 && d < 30) return Move::Run;
    return Move::Keep;
}

bool sheep_controller_3::before(float d) {
    // A dead sheep, or one at the end of its path, can no longer be caught. The win flag then lets
    // this sheep report the win only once.
    if (path_walk::ended(waypoints.get()) || dieSet() || dead_) return false;
    if (d >= 8 || win) return false;
    win = true;
    if (gamemanager_porani* m = gamemanager_porani::instance.get()) {
        m->goat_cutscene();
        m->Level_Win(story_rules::kWinWaitSheep);
    }
    gameObject().setActive(false);
    return true;
}

void sheep_controller_3::checkbool(bool check) {
    if (!check || distanceTo(player) >= reach) return;
    if (!pauseOver(world(), lastDamageTime, 3)) return;
    dead_ = true;
    markDead(blood);
    moveSpeed = 0;
    if (gameObject().activeInHierarchy()) startSequence(death());
}

engine::Sequence sheep_controller_3::death() {
    playDeathSound(au);
    // The wait is shorter than the 3 s pause in checkbool: hit at 10, the sheep is gone at about
    // 12, before another hit could count at 13.
    co_await engine::wait(2);
    gameObject().setActive(false);
}

// ---- sheep_controller_8 ----

void sheep_controller_8::describe(engine::TypeBuilder<sheep_controller_8>& t) {
    describePrey(t);
    t.field("lastDamageTime", &sheep_controller_8::lastDamageTime);
}

StoryPrey::Move sheep_controller_8::moveFor(float d) const {
    // Nothing is caught here, so the sheep runs however close the player is; only a distance of
    // exactly 25 gives Keep.
    if (d < 25) return Move::Run;
    if (d > 25) return Move::Stand;
    return Move::Keep;
}

void sheep_controller_8::checkbool(bool check) {
    if (!check || distanceTo(player) >= reach) return;
    if (!pauseOver(world(), lastDamageTime, 3)) return;
    dead_ = true;
    markDead(blood);
    removeMarker();
    moveSpeed = 0;
    if (gameObject().activeInHierarchy()) startSequence(death());
}

engine::Sequence sheep_controller_8::death() {
    playDeathSound(au);
    co_await engine::wait(3.5);
    // Switched off rather than destroyed: meat_collection takes an animal that is set but inactive
    // as killed.
    gameObject().setActive(false);
}

// ---- horse_mover ----

void horse_mover::describe(engine::TypeBuilder<horse_mover>& t) {
    describePrey(t);
}

StoryPrey::Move horse_mover::moveFor(float d) const {
    // The limit of 20 is included and no distance gives Keep, so a living horse on its path either
    // runs or stands.
    return d <= 20 ? Move::Run : Move::Stand;
}

void horse_mover::checkbool(bool check) {
    if (!check || distanceTo(player) >= reach) return;
    dead_ = true;
    markDead(blood);
    removeMarker();
    moveSpeed = 0;
    startSequence(death());
}

engine::Sequence horse_mover::death() {
    playDeathSound(au);
    co_await engine::wait(3);
    gameObject().setActive(false);
}

// ---- horse_mover_random ----

void horse_mover_random::describe(engine::TypeBuilder<horse_mover_random>& t) {
    describePrey(t);
}

StoryPrey::Move horse_mover_random::moveFor(float d) const {
    return d <= 20 ? Move::Run : Move::Stand;
}

void horse_mover_random::checkbool(bool check) {
    if (!check || distanceTo(player) >= reach) return;
    dead_ = true;
    markDead(blood);
    moveSpeed = 0;
    startSequence(death());
}

engine::Sequence horse_mover_random::death() {
    playDeathSound(au);
    co_await engine::wait(8);
    // This horse is destroyed, so unlike the other prey it cannot be switched on again.
    world().destroy(gameObject());
}

// ---- pig_controller ----

void pig_controller::describe(engine::TypeBuilder<pig_controller>& t) {
    t.field("player", &pig_controller::player);
    t.field("au", &pig_controller::au);
    t.field("blood", &pig_controller::blood);
    t.field("reach", &pig_controller::reach);
    t.operation("checkbool", &pig_controller::checkbool);
}

void pig_controller::onFirstFrame() {
    if (!player) player = world().findWithTag("Animal");
    if (!au) au = gameObject().get<engine::AudioSource>();
}

void pig_controller::checkbool(bool check) {
    if (!check || distanceTo(player) >= reach) return;
    markDead(blood);
    removeMarker();
    startSequence(death());
}

engine::Sequence pig_controller::death() {
    playDeathSound(au);
    co_await engine::wait(2);
    // level10winer waits for its pigs to become inactive, so a kill counts there only after these
    // 2 s.
    gameObject().setActive(false);
}

// ---- rinocontroller ----

void rinocontroller::describe(engine::TypeBuilder<rinocontroller>& t) {
    using R = rinocontroller;
    t.field("damage", &R::damage);
    t.field("reach", &R::reach);
    t.field("slider", &R::slider).required();
    t.field("animator", &R::animator);
    t.field("particles", &R::particles);
    t.field("au", &R::au);
    t.field("clip", &R::clip);
    t.field("player", &R::player).required();
    t.field("player_Health", &R::player_Health).required();
    t.field("isSounded", &R::isSounded);
    t.field("lastDamageTime", &R::lastDamageTime);
    t.operation("checkbool", &R::checkbool);
}

void rinocontroller::onCreate() {
    if (!au) au = gameObject().get<engine::AudioSource>();
}

void rinocontroller::onFrame() {
    engine::Slider* bar = slider.get();
    if (bar && bar->value >= 100 && !isSounded) {
        if (engine::AudioSource* source = au.get()) source->playOneShot(clip);
        isSounded = true;
        startSequence(death());
        return;
    }
    const float d = distanceTo(player);
    const bool dying = animator && animator->getBool("die");
    if (d < reach && !dying && damage) {
        startSequence(attack());
        return;
    }
    if (d < 10)
        if (engine::GameObject* p = player.get()) path_walk::face(gameObject(), p);
}

void rinocontroller::checkbool(bool check) {
    if (!check || distanceTo(player) >= reach) return;
    if (!pauseOver(world(), lastDamageTime, 2)) return;
    if (engine::Slider* bar = slider.get()) bar->setValue(bar->value + kHit);
    feedback::hitLanded(gameObject(), kHit, 3.0f);
}

// The attack waits in game time, so a paused game takes no bites (the level cannot be lost
// behind the pause panel); in play the waits are the same 3 s and 1 s.
engine::Sequence rinocontroller::attack() {
    damage = false;
    co_await engine::wait(kAttackWindUp);
    // The value is raised, so the player's bar counts harm taken, not health left. An attack begun
    // at 10 bites at 13, and the next can begin at 14.
    if (engine::Slider* health = player_Health.get()) health->setValue(health->value + kBite);
    co_await engine::wait(kAttackRest);
    damage = true;
}

engine::Sequence rinocontroller::death() {
    co_await engine::wait(0.5);
    if (engine::GameObject* p = particles.get()) p->setActive(true);
    // Once this flag is set, onFrame starts no new attack. The object goes 3 s after the sequence
    // began, 0.5 plus 2.5.
    if (engine::Animator* a = animator.get()) a->setBool("die", true);
    co_await engine::wait(2.5);
    gameObject().setActive(false);
}

}  // namespace game
