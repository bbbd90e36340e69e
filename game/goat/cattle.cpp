#include "game/goat/cattle.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "game/goat/game_level_manager.h"
#include "game/shared/hit_feedback.h"

namespace game {

namespace {
// A template because checkbool is declared by each cow class and not by the shared base; both
// types must supply it.
template <class T>
void describeCattle(engine::TypeBuilder<T>& t) {
    t.field("player", &T::player);
    t.field("animator", &T::animator);
    t.field("blood", &T::blood);
    t.field("au", &T::au);
    t.field("lastDamageTime", &T::lastDamageTime);
    t.operation("checkbool", &T::checkbool);
}
}  // namespace

// ---- Shared ----

void CattleBase::onFirstFrame() {
    // References already set by the content are kept; only empty ones are looked up.
    if (!player) player = world().findWithTag("Animal");
    if (!animator) animator = gameObject().get<engine::Animator>();
    if (!au) au = gameObject().get<engine::AudioSource>();
}

float CattleBase::distanceToPlayer() const {
    engine::GameObject* goat = player.get();
    // Far beyond each range tested here, so without a goat a cow neither attacks nor accepts a
    // strike.
    if (!goat) return 1e9f;
    return (goat->position() - gameObject().position()).length();
}

void CattleBase::faceAndAttack(float startBelow, bool allowed) {
    engine::GameObject* goat = player.get();
    engine::Animator* a = animator.get();
    if (!goat) return;
    const float d = distanceToPlayer();
    // The gap between the two limits stops the flag from flickering. With startBelow = 4.5, an
    // attack begins at 4.4, still holds at 5.5 and stops beyond 6; in between, the cow no longer
    // turns.
    if (d < startBelow && allowed) {
        engine::Vec3 target = goat->position();
        target.y = gameObject().position().y;  // turn about the vertical only
        gameObject().lookAt(target);
        if (a) a->setBool("attack", true);
    } else if (d > 6.0f) {
        if (a) a->setBool("attack", false);
    }
}

bool CattleBase::acceptStrike(bool check) {
    if (!check || killed_ || !player) return false;
    if (world().time().realTime < kStrikeGrace) return false;
    if (distanceToPlayer() >= kStrikeRange) return false;
    killed_ = true;
    feedback::hitLanded(gameObject(), kWholeHealth);
    return true;
}

// ---- cattle_controller: the fight-spot cow ----

void cattle_controller::describe(engine::TypeBuilder<cattle_controller>& t) {
    describeCattle(t);
    t.field("_AudioClip", &cattle_controller::_AudioClip);
    t.operation("Punch", &cattle_controller::Punch);
}

void cattle_controller::onFrame() {
    faceAndAttack(4.5f, true);
}

void cattle_controller::checkbool(bool check) {
    if (!acceptStrike(check)) return;
    if (engine::Animator* a = animator.get()) {
        a->setBool("die", true);
        if (blood) blood->setActive(true);
    }
    startSequence(endFight());
}

engine::Sequence cattle_controller::endFight() {
    if (engine::AudioSource* audio = au.get()) audio->play();
    co_await engine::wait(2.0);
    // Fetched after the wait, so the instance used is the one present when the fight ends.
    GameLevelManager* manager = GameLevelManager::Ins.get();
    // The cow is down: the hint to knock it over has done its work.
    if (manager && manager->Hand) manager->Hand->setActive(false);
    // In level 1 the cow still falls and disappears, but play goes on. Elsewhere the player is
    // switched off before the win is reported.
    if (manager && manager->CurrentLevel != 1) {
        manager->ActivePlayer(false);
        manager->Success();
    }
    gameObject().setActive(false);
}

void cattle_controller::Punch() {
    if (engine::AudioSource* audio = au.get(); audio && !_AudioClip.empty())
        audio->playOneShot(_AudioClip);
}

// ---- cattle_controller_2: a wandering animal ----

void cattle_controller_2::describe(engine::TypeBuilder<cattle_controller_2>& t) {
    describeCattle(t);
    t.field("die", &cattle_controller_2::die);
    t.field("reportDeath", &cattle_controller_2::reportDeath);
    t.operation("Revive", &cattle_controller_2::Revive);
}

void cattle_controller_2::Revive() {
    // Makes the call harmless for a living animal, so the open world can call it on its whole pool
    // when placing it.
    if (!killed()) return;
    // Both flags must be cleared: killed_ lets strikes count again, and `die` lets the animal
    // attack again.
    revive();
    die = false;
    if (engine::Animator* a = animator.get()) a->setBool("die", false);
    if (blood) blood->setActive(false);
}

void cattle_controller_2::onFrame() {
    // A dead animal starts no new attack; its attack flag is lowered once the goat is more than 6
    // away.
    faceAndAttack(3.0f, !die);
}

void cattle_controller_2::checkbool(bool check) {
    if (!acceptStrike(check)) return;
    if (engine::Animator* a = animator.get()) {
        a->setBool("die", true);
        if (blood) blood->setActive(true);
        die = true;
    }
    startSequence(endLife());
}

engine::Sequence cattle_controller_2::endLife() {
    if (engine::AudioSource* audio = au.get()) audio->play();
    co_await engine::wait(2.0);
    // The dead animal stays where it fell; the manager counts it (and respawns the open world).
    if (GameLevelManager* manager = GameLevelManager::Ins.get(); manager && reportDeath)
        manager->UpdaetDeadCows(&gameObject());
}

}  // namespace game
