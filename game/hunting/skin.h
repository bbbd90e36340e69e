// The player's skin: the material of its body (the drawn tiger model) and of anything below it that
// wears the same coat. Shared by the world's manager (the stored character) and the skin station.
#pragma once

#include "engine/graphics/material.h"

namespace engine {
class ModelRenderer;
}

namespace game {

void applySkin(engine::ModelRenderer* body, const engine::MaterialRef& skin);
// Whether two materials show the same main texture (a material without one compares by name).
bool sameSkin(const engine::MaterialRef& a, const engine::MaterialRef& b);

}  // namespace game
