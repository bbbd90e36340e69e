/*
 * Hands out the children of a path object in sibling order and moves walkers from one to the next.
 * The walker's owner keeps the current point, while the `end` flag lives on the path and is shared
 * by its walkers. Call start once to place the walker and pick its target, then step each frame;
 * ended tells when the path has run out.
 */
#include "game/family/waypoints.h"

#include "engine/base/log.h"

namespace game {

namespace {
constexpr float kArrival = 0.1f;
}

void waypoints::describe(engine::TypeBuilder<waypoints>& t) {
    t.field("pointsize", &waypoints::pointsize);
    t.field("end", &waypoints::end);
}

void waypoints::onCreate() {
    if (gameObject().childCount() == 0)
        engine::logError("{}: waypoints: the path has no points", gameObject().path());
}

engine::GameObject* waypoints::Getnextwaypoint(engine::GameObject* current) {
    if (!current) {
        if (engine::GameObject* first = gameObject().child(0)) return first;
        end = true;
        return nullptr;
    }
    // The next point is looked up among the siblings of `current`: of three points, index 1 leads
    // to index 2, and index 2 ends the path.
    engine::GameObject* parent = current->parent();
    const int index = current->siblingIndex();
    if (parent && index < parent->childCount() - 1) return parent->child(index + 1);
    end = true;
    return nullptr;
}

namespace path_walk {

void face(engine::GameObject& walker, const engine::GameObject* target) {
    if (!target) return;
    engine::Vec3 p = target->position();
    // Levelling the target keeps the walker upright; a point straight above or below leaves no
    // direction to face, so the turn is skipped.
    p.y = walker.position().y;
    if ((p - walker.position()).length() > 1e-4f) walker.lookAt(p);
}

bool start(engine::GameObject& walker, waypoints* path, engine::ObjectRef& currentwaypoint) {
    if (!path) {
        engine::logWarning("{}: no path to walk", walker.path());
        return false;
    }
    engine::GameObject* first = path->Getnextwaypoint(currentwaypoint.get());
    if (!first) {
        engine::logWarning("{}: the path {} has no points", walker.path(),
                           path->gameObject().path());
        return false;
    }
    walker.setPosition(first->position());
    // On a path with a single point this returns null and sets `end` at once.
    currentwaypoint = path->Getnextwaypoint(first);
    face(walker, currentwaypoint.get());
    return true;
}

void step(engine::GameObject& walker, waypoints* path, engine::ObjectRef& currentwaypoint,
          float speed, float dt) {
    engine::GameObject* target = currentwaypoint.get();
    if (!target || !path) return;
    const engine::Vec3 here = walker.position();
    const engine::Vec3 to = target->position() - here;
    const float distance = to.length();
    const float reach = speed * dt;
    // The first case also covers a distance of 0, which would otherwise be divided by. At speed 5
    // and dt 0.02 the reach is 0.1, so a point 2 away is approached by a twentieth.
    walker.setPosition(distance <= reach ? target->position() : here + to * (reach / distance));
    if ((target->position() - walker.position()).length() < kArrival) {
        currentwaypoint = path->Getnextwaypoint(target);
        face(walker, currentwaypoint.get());
    }
}

bool ended(const waypoints* path) {
    return !path || path->end;
}

}  // namespace path_walk

}  // namespace game
