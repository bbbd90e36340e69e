// What one poll of the window hands the game: key names that went down and up, and the mouse in
// window pixels (origin top-left) with its left button's edges. The desktop player and the
// headless bots feed the engine through this one function, so a bot's key or tap reaches the
// game exactly as the window's do.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace app {

struct WindowInput {
    std::vector<std::string> keysDown, keysUp;  // engine key names, from the window's key map
    int mouseX = 0, mouseY = 0;                 // window pixels, origin top-left
    bool leftPressed = false, leftReleased = false;
    bool pointerTaken = false;  // something over the game (an ad) took this click
};

// Sets the screen size of input and layout, then feeds the keys and the pointer.
void feedWindowInput(engine::World& world, const WindowInput& in, int width, int height);

}  // namespace app
