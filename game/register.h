// The game as the app sees it: every layer's behaviour types described to the engine, and the
// start of a run, which clears what the game keeps in static fields.
#pragma once

namespace game {
void registerTypes();
void startRun();
}  // namespace game
