/*
 * Repaints a body together with the parts that share its coat, and tells whether two skins look
 * alike.
 */
#include "game/hunting/skin.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/renderers.h"

namespace game {

void applySkin(engine::MeshRenderer* body, const engine::MaterialRef& skin) {
    if (!body) return;
    // Taken before the loop, because the body is repainted inside it and body->material would then
    // no longer match the remaining parts.
    const engine::MaterialRef coat = body->material;
    for (engine::MeshRenderer* part :
         body->gameObject().getAllInChildren<engine::MeshRenderer>(true))
        if (part == body || part->material == coat) part->material = skin;
}

bool sameSkin(const engine::MaterialRef& a, const engine::MaterialRef& b) {
    const engine::Material* ma = a.get();
    const engine::Material* mb = b.get();
    if (ma && mb && !ma->mainTexture().empty()) return ma->mainTexture() == mb->mainTexture();
    return a.name() == b.name();
}

}  // namespace game
