/*
 * Steps through a path's child points in sibling order, and swings a marker's uniform scale
 * between two bounds.
 */
#include "game/hunting/path_and_marker.h"

namespace game {

void waypoint_openworld::describe(engine::TypeBuilder<waypoint_openworld>& t) {
    t.field("pointsize", &waypoint_openworld::pointsize);
    t.field("end", &waypoint_openworld::end);
}

engine::GameObject* waypoint_openworld::Getnextwaypoint(engine::GameObject* current) {
    engine::GameObject& path = gameObject();
    if (!current) return path.child(0);
    // An object that is not a direct child gets -1 and ends the path like the last point. With
    // four children, index 2 leads to child 3, and index 3 sets end.
    const int at = current->parent() == &path ? current->siblingIndex() : -1;
    if (at >= 0 && at < path.childCount() - 1) return path.child(at + 1);
    end = true;
    return nullptr;
}

void arrow_size::describe(engine::TypeBuilder<arrow_size>& t) {
    t.field("maxSize", &arrow_size::maxSize);
    t.field("minSize", &arrow_size::minSize);
    t.field("sizeChangeSpeed", &arrow_size::sizeChangeSpeed);
    t.field("increasingSize", &arrow_size::increasingSize);
}

void arrow_size::onFrame() {
    engine::GameObject& self = gameObject();
    const float step = time().deltaTime * sizeChangeSpeed;
    float size = self.localScale().x + (increasingSize ? step : -step);
    // Clamping before the turn keeps an overshoot from a long frame from carrying the size past
    // its bound.
    if (size >= maxSize) {
        size = maxSize;
        increasingSize = false;
    } else if (size <= minSize) {
        size = minSize;
        increasingSize = true;
    }
    self.setLocalScale({size, size, size});
}

}  // namespace game
