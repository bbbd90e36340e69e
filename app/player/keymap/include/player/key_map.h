// The window's key map: a physical key (an SDL keycode) to the engine's key name, the one
// function the window and the headless bots both press keys through. It needs SDL's headers
// and its static key tables only, never a window or an initialised SDL.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace player {

// The engine key name of a key; empty for keys the game has no name for.
std::string keyName(SDL_Keycode key);

// A key by the label SDL gives its cap ("Left Shift", "W", "Space", "F3"); none when no key is
// labelled so.
std::optional<SDL_Keycode> keyLabelled(const std::string& label);

}  // namespace player
