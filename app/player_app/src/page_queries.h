// What the page can ask the running game (browser build only): where a UI element is on the
// canvas, where an object stands in the world, which scene is up, whether a full-screen ad
// covers it, a stored number. The page's own check drives the game by taps and reads these to
// know where to tap and what came of it.
#pragma once

#include "engine/runtime/engine.h"

namespace app {

// The engine the queries read; null when none runs.
void answerPageQueriesFrom(engine::Engine* engine);

}  // namespace app
