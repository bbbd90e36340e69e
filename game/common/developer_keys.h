// Whether the keyboard's developer keys may act in this run: on in headless runs and when the
// player is started with --dev-keys, off otherwise. The app sets it once at start; the game's
// modes read it and add their own rule on where the keys act.
#pragma once

namespace game {

void setDeveloperKeysAllowed(bool allowed);
bool developerKeysAllowed();

}  // namespace game
