// SDL keycode to the plain key names the rest of the game uses.
#pragma once

#include <SDL.h>

#include <string>

namespace player {

std::string keyName(SDL_Keycode key);

}  // namespace player
