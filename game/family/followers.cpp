/*
 * Moves a follower along its waypoints each frame, with the subclass supplying the speed and the
 * waiting distance, and keeps the "run" animation in step.
 */
#include "game/family/followers.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"

namespace game {

void StoryPathFollower::onCreate() {
    if (!player) player = world().findWithTag("Animal");
}

void StoryPathFollower::onFirstFrame() {
    path_walk::start(gameObject(), waypoints.get(), currentwaypoint);
}

engine::Animator* StoryPathFollower::animator() const {
    if (auto* a = gameObject().get<engine::Animator>()) return a;
    return gameObject().getInChildren<engine::Animator>();
}

void StoryPathFollower::onFrame() {
    engine::Animator* a = animator();
    const engine::GameObject* p = player.get();
    // Without a player the distance counts as 0, so the follower never waits. With a limit of 35,
    // exactly 35 still walks and 36 stops; a negative limit switches waiting off.
    const float d = p ? (p->position() - gameObject().position()).length() : 0.0f;
    const float limit = waitBeyond();
    if ((limit >= 0 && d > limit) || path_walk::ended(waypoints.get())) {
        moveSpeed = 0;
        if (a) a->setBool("run", false);
        return;
    }
    moveSpeed = fixedSpeed();
    if (a) a->setBool("run", true);
    path_walk::step(gameObject(), waypoints.get(), currentwaypoint, moveSpeed,
                    world().time().deltaTime);
}

}  // namespace game
