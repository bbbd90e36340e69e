// Where the ground is under a point: the first solid collider straight below (a physics ray that
// skips the asking object's own colliders and every trigger), else the height of a terrain in the
// scene, else nothing. Shared by the packages that keep an animal standing on the world.
#pragma once

#include <optional>

#include "engine/core/game_object.h"

namespace game {

// Height of the ground below `from`, searched down to `maxDrop` units below it. `self` and its
// children never count as ground.
std::optional<float> groundHeightBelow(const engine::GameObject& self, engine::Vec3 from,
                                       float maxDrop);

}  // namespace game
