#include "game/family/coat.h"

#include "engine/core/world.h"
#include "engine/graphics/model_renderer.h"
#include "engine/graphics/renderers.h"

namespace game {

engine::MaterialRef coatOf(const engine::GameObject* model) {
    if (!model) return {};
    if (auto* body = model->getInChildren<engine::MeshRenderer>(true)) return body->material;
    if (auto* drawn = model->getInChildren<engine::ModelRenderer>(true)) return drawn->material;
    return {};
}

void setCoat(engine::GameObject* model, const engine::MaterialRef& coat) {
    if (!model || coat.empty()) return;
    const engine::MaterialRef worn = coatOf(model);
    for (auto* mesh : model->getAllInChildren<engine::MeshRenderer>(true))
        if (mesh->material == worn) mesh->material = coat;
    // A tiger drawn with its model wears the coat as the model's material.
    for (auto* drawn : model->getAllInChildren<engine::ModelRenderer>(true))
        if (drawn->material == worn) drawn->material = coat;
}

}  // namespace game
