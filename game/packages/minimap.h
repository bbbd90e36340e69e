// The minimap package. A MinimapItem says how an object looks on the map; the MinimapRenderer,
// on the map object, keeps the list of objects registered for highlighting, centres the map on
// its target and answers where each marker sits. It keeps that state only: it hands the engine
// a map overlay, which the desktop player draws as a small overhead view, and headless runs
// just read it back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/ui/overlays.h"

namespace game {

// How an object shows on the map.
class MinimapItem : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(MinimapItem)

    engine::Color color{0.9f, 0.2f, 0.15f, 1};
    std::string icon = "dot";
    float size = 1;  // relative to the map's standard marker

    static void describe(engine::TypeBuilder<MinimapItem>& t);

    // Removes this marker for good (the item goes; the object stays). Disabling the item only
    // hides it until it is enabled again.
    void DestroyMarker();
};

// A part of the screen in 0..1 of its width and height, origin at the bottom-left.
struct MinimapViewport {
    float x = 0.78f, y = 0.62f, w = 0.2f, h = 0.356f;  // a square in the top-right corner at 16:9
    friend bool operator==(const MinimapViewport&, const MinimapViewport&) = default;
};

// One marker as the map shows it now.
struct MinimapMarker {
    engine::GameObject* object = nullptr;
    engine::Color color;
    std::string icon;
    float size = 1;
    // Offset from the map centre in world x/z (north-up: +z is up the map), divided by the
    // range: inside the map while both lie within -1..1.
    engine::Vec2 mapPosition;
    bool inRange = false;
};

class MinimapRenderer : public engine::MapOverlaySource {
    MENAGERIE_BEHAVIOUR(MinimapRenderer)

    engine::ObjectRef target;  // the player: the centre of the map
    float range = 60;          // world units from the centre to the map's edge
    MinimapViewport screenRect;

    static void describe(engine::TypeBuilder<MinimapRenderer>& t);

    // Adds an object to the map with its MinimapItem's looks, or the default marker's when it
    // has none. Registering an object twice keeps one marker.
    void registerForHighlighting(engine::GameObject& object);
    void removeMarker(engine::GameObject& object);
    void show() { shown_ = true; }
    void hide() { shown_ = false; }
    // Shown and on an active object (a deactivated map object shows nothing either).
    bool isShown() const { return shown_ && isActiveAndEnabled(); }

    // Registered objects that still exist and are active, minus those whose item is disabled,
    // in registration order. Whether the map is shown is the drawer's question (isShown).
    std::vector<MinimapMarker> markers() const;
    bool isRegistered(const engine::GameObject* object) const;

    // While shown: the screen rectangle and the markers within range.
    bool mapOverlay(engine::MapOverlay& out) const override;

  private:
    // Wired forms: a missing object is ignored.
    void registerOperation(engine::GameObject* object);
    void removeOperation(engine::GameObject* object);

    std::vector<engine::ObjectRef> registered_;
    bool shown_ = true;
};

}  // namespace game

namespace engine {
// [x, y, w, h]
template <>
struct FieldCodec<game::MinimapViewport> {
    static bool read(game::MinimapViewport& v, const Json& j, FieldReader& r);
    static Json write(const game::MinimapViewport& v) { return Json::array({v.x, v.y, v.w, v.h}); }
};
}  // namespace engine
