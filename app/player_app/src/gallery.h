// The model gallery (menagerie --gallery): the scene is cleared and every model file under the
// content's models/ folder is set out in a grid, one cell a clip (and one for each other look in
// models/skins/), each playing that clip in a loop under a label "model: clip", seen from the
// front by one camera. For whoever makes or
// checks the models; it reads only what the files hold.
#pragma once

#include <string>
#include <vector>

#include "engine/base/status.h"
#include "engine/core/world.h"

namespace app {

// One cell: which model and clip, and where it shows in the window (pixels, origin top-left).
struct GalleryCell {
    std::string model, clip, look;
    int x = 0, y = 0, width = 0, height = 0;
};

// Builds the gallery for a window of that size; `cells` receives the layout, which is also
// logged a line a cell ("gallery: models/goat.glb "walk" in x y width height", with
// "look black" before "in" for a coat).
engine::Status buildGallery(engine::World& world, int screenWidth, int screenHeight,
                            std::vector<GalleryCell>& cells);

}  // namespace app
