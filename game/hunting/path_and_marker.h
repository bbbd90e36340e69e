// Two small pieces of the hunting world: waypoint_openworld, an ordered path of points (its
// children, in order) that a follower walks to the end, and arrow_size, the pulsing marker above
// each zone.
#pragma once

#include "engine/core/reflection.h"

namespace game {

class waypoint_openworld : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(waypoint_openworld)
    float pointsize = 1;  // display radius of each point in the editor
    bool end = false;     // the path has been walked to its end

    static void describe(engine::TypeBuilder<waypoint_openworld>& t);
    // The point after `current`: the first with none, none (and `end` set) after the last.
    engine::GameObject* Getnextwaypoint(engine::GameObject* current);
};

class arrow_size : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(arrow_size)
    float maxSize = 3.2f;
    float minSize = 1.4f;
    float sizeChangeSpeed = 0.8f;  // per second
    bool increasingSize = true;

    static void describe(engine::TypeBuilder<arrow_size>& t);
    void onFrame() override;
};

}  // namespace game
