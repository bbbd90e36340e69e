/*
 * Reads a camera's viewport from JSON and ranks the world's active cameras by depth, either as a
 * full drawing list or as the single main one. Both queries search the world afresh on each call.
 */
#include <algorithm>

#include "engine/graphics/camera.h"

namespace engine {

bool FieldCodec<Viewport>::read(Viewport& v, const Json& j, FieldReader& r) {
    if (!j.is_array() || j.size() != 4 ||
        !std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
        r.error("expected a viewport [x, y, width, height] in 0..1, found " + j.dump());
        return false;
    }
    Viewport out{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    if (out.width <= 0 || out.height <= 0) {
        r.error("a viewport needs a positive width and height, found " + j.dump());
        return false;
    }
    v = out;
    return true;
}

std::vector<Camera*> Cameras::drawOrder(const World& world) {
    std::vector<Camera*> cameras = world.findObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->isActiveAndEnabled(); });
    // A stable sort keeps cameras of equal depth in the order the world returned them, so their
    // drawing order does not flicker.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Cameras::main(const World& world) {
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (Camera* c : world.findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (!any || c->depth > any->depth) any = c;
        // The strict comparison keeps the first camera on a tie. The tag outranks depth: a tagged
        // camera at depth 0 wins over an untagged one at 5.
        if (c->gameObject().compareTag("MainCamera") && (!tagged || c->depth > tagged->depth))
            tagged = c;
    }
    return tagged ? tagged : any;
}

}  // namespace engine
