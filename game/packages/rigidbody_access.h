// The packages' one door to physics bodies, so that a build without the physics module still
// links: whether an object has a body, and setting that body's velocity.
#pragma once

#include "engine/core/game_object.h"

namespace game {

bool hasRigidbody(const engine::GameObject& object);
// False when the object has no body (the caller then moves it itself).
bool setRigidbodyVelocity(engine::GameObject& object, engine::Vec3 velocity);

}  // namespace game
