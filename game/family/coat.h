// A character's coat is the material of its model's body parts: every mesh (or drawn model) that
// wears the body's material. Changing the coat changes those meshes of this scene only; the
// material itself, which the menu and the hunting world share, stays as it is.
#pragma once

#include "engine/core/game_object.h"
#include "engine/graphics/material.h"

namespace game {

// Puts `coat` on every mesh of `model` that wears what its first mesh wears.
void setCoat(engine::GameObject* model, const engine::MaterialRef& coat);
// The material of the model's first mesh (its body), or an empty one.
engine::MaterialRef coatOf(const engine::GameObject* model);

}  // namespace game
