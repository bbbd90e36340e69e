// Describes every behaviour type of the game to the engine, so content can name them.
#pragma once

namespace game {
void registerTypes();
}
