#include "game/hunting/skin.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/model_renderer.h"
#include "engine/graphics/renderers.h"

namespace game {

void applySkin(engine::ModelRenderer* body, const engine::MaterialRef& skin) {
    if (!body) return;
    const engine::MaterialRef coat = body->material;
    engine::GameObject& self = body->gameObject();
    for (engine::ModelRenderer* model : self.getAllInChildren<engine::ModelRenderer>(true))
        if (model == body || model->material == coat) model->material = skin;
    for (engine::MeshRenderer* part : self.getAllInChildren<engine::MeshRenderer>(true))
        if (part->material == coat) part->material = skin;
}

bool sameSkin(const engine::MaterialRef& a, const engine::MaterialRef& b) {
    const engine::Material* ma = a.get();
    const engine::Material* mb = b.get();
    if (ma && mb && !ma->mainTexture().empty()) return ma->mainTexture() == mb->mainTexture();
    return a.name() == b.name();
}

}  // namespace game
