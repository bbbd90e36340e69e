/*
 * Turns the cow toward the goat each frame, then either walks closer or butts, depending on the
 * flat distance between them. A hit goes to the level manager's PlayerStatus, timed by nextHit_,
 * which chasing keeps pushing ahead.
 */
#include "game/goat/angry_cow.h"

#include "engine/animation/animator.h"
#include "game/goat/game_level_manager.h"

namespace game {

void Attacker_general::describe(engine::TypeBuilder<Attacker_general>& t) {
    t.field("speed", &Attacker_general::speed);
    t.field("attackRange", &Attacker_general::attackRange);
    t.field("hitInterval", &Attacker_general::hitInterval);
    t.field("damage", &Attacker_general::damage);
    t.field("target", &Attacker_general::target);
}

void Attacker_general::onEnable() {
    if (!target) target = world().findWithTag("Animal");
    // The first butt comes one interval after reaching the goat, not at once.
    nextHit_ = 0;
}

void Attacker_general::onDisable() {
    setAnimation("run", false);
    setAnimation("attack", false);
}

void Attacker_general::onFrame() {
    engine::GameObject* goat = target.get();
    if (!goat) return;
    engine::Vec3 to = goat->position() - gameObject().position();
    to.y = 0;
    const float d = to.length();
    if (d > 0.01f) {
        engine::Vec3 look = goat->position();
        look.y = gameObject().position().y;
        gameObject().lookAt(look);
    }
    const double now = world().time().time;
    if (d > attackRange) {
        // Aiming at 80% of the range, 1.44 for a range of 1.8, carries the last step across the
        // edge instead of stopping right on it. The smaller value wins, so a long frame cannot run
        // the cow into the goat.
        const float step = std::min(d - attackRange * 0.8f, speed * world().time().deltaTime);
        if (step > 0) gameObject().translate(to * (step / d));
        setAnimation("run", true);
        setAnimation("attack", false);
        // Restarts the wait on each chasing frame, so a goat that slips out of reach gains a full
        // interval.
        nextHit_ = now + hitInterval;
        return;
    }
    setAnimation("run", false);
    setAnimation("attack", true);
    if (now >= nextHit_) {
        // Counted from now rather than from the missed time, so a slow frame does not cause a
        // burst of hits.
        nextHit_ = now + hitInterval;
        if (GameLevelManager* manager = GameLevelManager::Ins.get()) manager->PlayerStatus(damage);
    }
}

void Attacker_general::setAnimation(const char* name, bool on) {
    if (auto* a = gameObject().get<engine::Animator>(); a && a->hasParameter(name))
        a->setBool(name, on);
}

}  // namespace game
