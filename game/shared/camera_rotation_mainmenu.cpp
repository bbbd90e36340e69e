/*
 * Turns the camera towards its target each frame, then moves it one step along its circle; without
 * a target it stays still.
 */
#include "game/shared/camera_rotation_mainmenu.h"

namespace game {

void Camera_Rotation_mainmenu::describe(engine::TypeBuilder<Camera_Rotation_mainmenu>& t) {
    t.field("target", &Camera_Rotation_mainmenu::target);
    t.field("rotationSpeed", &Camera_Rotation_mainmenu::rotationSpeed);
    t.field("offset", &Camera_Rotation_mainmenu::offset);
}

void Camera_Rotation_mainmenu::onFrame() {
    engine::GameObject* t = target.get();
    if (!t) return;
    engine::GameObject& self = gameObject();
    self.lookAt(t->position());
    // The circle is centred on the target plus offset, not on the target. At 10 degrees per second
    // a full turn takes 36 s.
    self.rotateAround(t->position() + offset, engine::Vec3::up(), rotationSpeed * time().deltaTime);
}

}  // namespace game
