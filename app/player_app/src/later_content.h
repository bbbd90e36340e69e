// Content that reaches the game after it has started: the page fetches the models once its
// first screen is drawn, so the engine reads none of them, and opens no other scene, before
// they are in. The desktop has all its content from the start.
#pragma once

#include <functional>

namespace app {

// Whether the models have arrived, for the engine's options; empty where they are there from
// the start.
std::function<bool()> modelsArrivedCheck();

}  // namespace app
