#include "game/packages/minimap.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// How an object without a MinimapItem shows.
constexpr engine::Color kDefaultColor{0.95f, 0.95f, 0.95f, 1};
constexpr const char* kDefaultIcon = "dot";

}  // namespace

void MinimapItem::describe(engine::TypeBuilder<MinimapItem>& t) {
    t.field("color", &MinimapItem::color);
    t.field("icon", &MinimapItem::icon);
    t.field("size", &MinimapItem::size);
    t.operation("DestroyMarker", &MinimapItem::DestroyMarker);
}

void MinimapItem::DestroyMarker() {
    world().destroy(*this);
}

void MinimapRenderer::describe(engine::TypeBuilder<MinimapRenderer>& t) {
    t.field("target", &MinimapRenderer::target);
    t.field("range", &MinimapRenderer::range);
    t.field("screenRect", &MinimapRenderer::screenRect);
    t.operation("registerForHighlighting", &MinimapRenderer::registerOperation);
    t.operation("removeMarker", &MinimapRenderer::removeOperation);
    t.operation("show", &MinimapRenderer::show);
    t.operation("hide", &MinimapRenderer::hide);
}

void MinimapRenderer::registerForHighlighting(engine::GameObject& object) {
    // Forget entries whose objects are gone, so a long open-world session does not pile them up.
    std::erase_if(registered_, [](const engine::ObjectRef& r) { return !r; });
    if (!isRegistered(&object)) registered_.emplace_back(object);
}

void MinimapRenderer::removeMarker(engine::GameObject& object) {
    std::erase_if(registered_,
                  [&](const engine::ObjectRef& r) { return !r || r.get() == &object; });
}

void MinimapRenderer::registerOperation(engine::GameObject* object) {
    if (object) registerForHighlighting(*object);
}

void MinimapRenderer::removeOperation(engine::GameObject* object) {
    if (object) removeMarker(*object);
}

bool MinimapRenderer::isRegistered(const engine::GameObject* object) const {
    // A dead reference also gives null, so without the first test a null argument would match one.
    return object && std::any_of(registered_.begin(), registered_.end(),
                                 [&](const engine::ObjectRef& r) { return r.get() == object; });
}

std::vector<MinimapMarker> MinimapRenderer::markers() const {
    std::vector<MinimapMarker> out;
    const engine::GameObject* centreObject = target.get();
    const engine::Vec3 centre = centreObject ? centreObject->position() : engine::Vec3{};
    // A range of 0 or less counts as 1, so the divisions below neither fail nor flip the map.
    const float reach = range > 0 ? range : 1.0f;
    for (const engine::ObjectRef& ref : registered_) {
        engine::GameObject* object = ref.get();
        if (!object || object->destroying() || !object->activeInHierarchy()) continue;
        const auto items = object->getAll<MinimapItem>();
        // Three cases: no item gives the default look, otherwise the first enabled item decides,
        // and an object whose items are all disabled gets no marker.
        const auto shownItem = std::find_if(items.begin(), items.end(),
                                            [](const MinimapItem* i) { return i->enabled(); });
        if (!items.empty() && shownItem == items.end()) continue;  // its marker is switched off
        MinimapMarker marker;
        marker.object = object;
        if (shownItem != items.end()) {
            marker.color = (*shownItem)->color;
            marker.icon = (*shownItem)->icon;
            marker.size = (*shownItem)->size;
        } else {
            marker.color = kDefaultColor;
            marker.icon = kDefaultIcon;
        }
        // Height is ignored. With range 60, an object 30 along x and -90 along z from the centre
        // lands at (0.5, -1.5): out of range, yet still listed here, since it is mapOverlay() that
        // drops it.
        const engine::Vec3 offset = object->position() - centre;
        marker.mapPosition = {offset.x / reach, offset.z / reach};
        // Each axis is tested alone, so the area covered is a square: (0.9, 0.9) is in range.
        marker.inRange =
            std::fabs(marker.mapPosition.x) <= 1 && std::fabs(marker.mapPosition.y) <= 1;
        out.push_back(std::move(marker));
    }
    return out;
}

bool MinimapRenderer::mapOverlay(engine::MapOverlay& out) const {
    if (!isShown()) return false;
    out.x = screenRect.x;
    out.y = screenRect.y;
    out.w = screenRect.w;
    out.h = screenRect.h;
    for (const MinimapMarker& m : markers())
        if (m.inRange) out.markers.push_back({m.mapPosition, m.color, m.size});
    // The player's heading, on the map's north-up axes (+z up the map).
    if (const engine::GameObject* player = target.get()) {
        const engine::Vec3 f = player->forward();
        const float length = std::sqrt(f.x * f.x + f.z * f.z);
        if (length > 1e-4f) out.heading = engine::Vec2{f.x / length, f.z / length};
    }
    return true;
}

}  // namespace game

namespace engine {

bool FieldCodec<game::MinimapViewport>::read(game::MinimapViewport& v, const Json& j,
                                             FieldReader& r) {
    if (!j.is_array() || j.size() != 4 ||
        !std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
        r.error("expected [x, y, w, h] as four numbers");
        return false;
    }
    game::MinimapViewport read{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                               j[3].get<float>()};
    if (read.w <= 0 || read.h <= 0) {
        r.error("width and height must be above 0");
        return false;
    }
    // Assigned only after both checks pass, so a rejected value leaves v as it was.
    v = read;
    return true;
}

}  // namespace engine
