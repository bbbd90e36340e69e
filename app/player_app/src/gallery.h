// The model gallery (menagerie --gallery [--gallery-page N]): the scene is cleared and every model
// file under the content's models/ folder is set out in a grid of cells, one cell a clip (and
// one for each other look in models/skins/), each playing that clip in a loop under a label
// "model: clip", seen a little from above and from the side by one camera. Each model is scaled
// to its own cell; the cells go over pages that fit the window, one page shown at a time. For
// whoever makes or checks the models; it reads only what the files hold.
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

// Builds page `page` (from 1) of the gallery for a window of that size; `cells` receives the
// page's layout, which is also logged a line a cell ("gallery: models/goat.glb "walk" in x y
// width height", with "look black" before "in" for a coat), after a line "gallery: page P of
// N". A page past the last is refused, naming how many there are.
engine::Status buildGallery(engine::World& world, int screenWidth, int screenHeight, int page,
                            std::vector<GalleryCell>& cells);

}  // namespace app
