// Switching scene objects that content may leave unset: a missing object is skipped, as the
// game's rules say for a missing object.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"

namespace game {

inline void setActive(const engine::ObjectRef& o, bool active) {
    if (engine::GameObject* object = o.get()) object->setActive(active);
}

// A camera object on (its object and its camera) or off (its camera only).
inline void setCamera(const engine::ObjectRef& o, bool on) {
    engine::GameObject* object = o.get();
    if (!object) return;
    if (on) object->setActive(true);
    if (auto* camera = object->get<engine::Camera>()) camera->setEnabled(on);
}

}  // namespace game
