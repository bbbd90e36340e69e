// The orbiting showcase camera of the menus: it circles its target, looking at it (the goat
// menu's goat, the family menu's characters).
#pragma once

#include "engine/core/reflection.h"

namespace game {

class Camera_Rotation_mainmenu : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Camera_Rotation_mainmenu)
    engine::ObjectRef target;
    float rotationSpeed = 10;  // degrees per second
    engine::Vec3 offset{0, 2, -5};

    static void describe(engine::TypeBuilder<Camera_Rotation_mainmenu>& t);
    void onFrame() override;
};

}  // namespace game
