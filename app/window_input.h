// What one poll of the window hands the game: key names that went down and up, the mouse in
// window pixels (origin top-left) with its left button's edges, and the fingers on the screen. The
// desktop player and the headless bots feed the engine through this one function, so a bot's key or
// tap reaches the game exactly as the window's do.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace app {

// A finger going down, moving or lifting; fingers are numbered from 1, the mouse being 0.
struct WindowTouch {
    enum class Kind { Down, Move, Up };
    int finger = 1;
    Kind kind = Kind::Down;
    int x = 0, y = 0;  // window pixels, origin top-left
};

struct WindowInput {
    std::vector<std::string> keysDown, keysUp;  // engine key names, from the window's key map
    int mouseX = 0, mouseY = 0;                 // window pixels, origin top-left
    bool leftPressed = false, leftReleased = false;
    bool pointerTaken = false;         // something over the game (an ad) took this click
    std::vector<WindowTouch> touches;  // in the order they came (after the mouse)
};

// Sets the screen size of input and layout, then feeds the keys and the pointer.
void feedWindowInput(engine::World& world, const WindowInput& in, int width, int height);

}  // namespace app
