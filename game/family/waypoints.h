// Paths of the story: a `waypoints` object whose direct children, in order, are the points, and
// the one path-start and path-step routine that every walker of the story uses (parents, rivals
// and fleeing prey). A path is used up for everyone on it once any walker asks for the point
// after its last.
#pragma once

#include "engine/core/reflection.h"

namespace game {

// ---- waypoints: a path of child points ----
class waypoints : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(waypoints)
    float pointsize = 1;  // radius of the point markers in an editor view
    bool end = false;     // used up; never reset within a scene

    static void describe(engine::TypeBuilder<waypoints>& t);
    void onCreate() override;

    // The point after `current` (the first when it is null), or null at the end of the path,
    // which then sets `end`.
    engine::GameObject* Getnextwaypoint(engine::GameObject* current);
};

// The walk along a path shared by the story's followers and prey.
namespace path_walk {

// Path start: on the first point, heading for the second (facing it). False without a path or
// points (then nothing moves).
bool start(engine::GameObject& walker, waypoints* path, engine::ObjectRef& currentwaypoint);

// One step toward the current point by at most speed × dt, without overshooting; within 0.1 of
// it the next point is taken and faced.
void step(engine::GameObject& walker, waypoints* path, engine::ObjectRef& currentwaypoint,
          float speed, float dt);

// The path has ended (or there is none).
bool ended(const waypoints* path);

// Turns `walker` about the vertical to face `target`.
void face(engine::GameObject& walker, const engine::GameObject* target);

}  // namespace path_walk

}  // namespace game
