// The game's one clock text: a count of seconds as "mm:ss", minutes uncapped. The family story's
// level clock and the hunting world's play time both show it.
#pragma once

#include <string>

namespace game {

// Whole minutes and whole seconds, each at least two digits (420 s shows 07:00, 6005 s 100:05);
// below zero shows 00:00.
std::string FormatTime(float seconds);

}  // namespace game
