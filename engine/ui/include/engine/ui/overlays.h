// What a scene asks the desktop player to draw over its picture and interface, in terms the
// player knows without knowing the game: overhead maps with markers, filled in by whatever
// behaviour keeps a map, and the line of controls the scene uses, written in its content.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/ui/press_release.h"  // ControlHelp

namespace engine {

struct MapOverlayMarker {
    // From the map's centre, -1..1 at its edges: x to the right, y up the map.
    Vec2 position;
    Color color;
    float size = 1;  // relative to the standard marker
};

// An overhead view: where on the screen (0..1 of its width and height, origin at the
// bottom-left) and the markers inside it, the map's centre being the player.
struct MapOverlay {
    float x = 0, y = 0, w = 0, h = 0;
    std::vector<MapOverlayMarker> markers;
    // Which way the player at the centre faces, a unit vector in the map's axes (x to the
    // right, y up the map); none when the map does not know.
    std::optional<Vec2> heading;
};

// A behaviour that shows a map over the picture derives from this.
class MapOverlaySource : public Behaviour {
  public:
    // Fills `out` and returns true when the map is to be drawn now.
    virtual bool mapOverlay(MapOverlay& out) const = 0;
};

// Every map to draw over the picture now, in scene order.
std::vector<MapOverlay> mapOverlays(const World& world);

// The help line: the text of the first live ControlHelp, the controls the scene says it uses;
// empty when the scene has none.
std::string controlHelpText(const World& world);

}  // namespace engine
