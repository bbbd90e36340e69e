// The player's skin: the material of its body renderer and of the body parts below it that wear
// the same coat. Shared by the world's manager (the stored character) and the skin station.
#pragma once

#include "engine/graphics/material.h"

namespace engine {
class MeshRenderer;
}

namespace game {

void applySkin(engine::MeshRenderer* body, const engine::MaterialRef& skin);
// Whether two materials show the same main texture (a material without one compares by name).
bool sameSkin(const engine::MaterialRef& a, const engine::MaterialRef& b);

}  // namespace game
