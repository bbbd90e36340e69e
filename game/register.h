// The game as the app sees it: every layer's behaviour types described to the engine, the start
// of a run, which clears what the game keeps in static fields, the check of the deployment
// settings, and whether the developer keys act. The app includes this header and no other of
// the game's.
#pragma once

#include "engine/runtime/engine.h"
#include "game/common/developer_keys.h"

namespace game {
void registerTypes();
void startRun();
// The hooks above and the deployment check, for the engine's options.
engine::GameHooks engineHooks();
}  // namespace game
