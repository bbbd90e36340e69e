// The layout check: what is wrong with the screen as it is laid out now. A text that does not
// fit its box at its font size, an icon or badge over a text, a text hidden behind a solid
// element drawn over it, two tappable elements over each other, an element drawn over a modal
// panel it does not belong to, a bar or label of the world drawn across its animal's model
// rather than above its head. Measures text with the window's own fonts and projects the world
// through the game camera, so it says what a player would see.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace app {

// One line per problem, naming the objects; empty when the screen is sound (or no fonts load).
std::vector<std::string> layoutProblems(engine::World& world);

// Shows, one at a time, every panel the current scene can show (each inactive element under an
// active part of a screen canvas), checks the screen with it, and hides it again. Problems are
// prefixed with the panel shown.
std::vector<std::string> layoutProblemsOfEveryPanel(engine::World& world);

}  // namespace app
