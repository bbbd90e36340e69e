// Short ways for the game's behaviours to reach the engine services of the current world.
// Each returns null where the world has no such service; callers do nothing then, as the game's
// rules say for a missing object.
#pragma once

#include "engine/content/scene_manager.h"
#include "engine/platform/platform.h"
#include "engine/runtime/settings_service.h"

namespace game {

using engine::settings;

engine::SceneManager* scenes();
// The one way behaviours change scene: at the end of this frame, by build-list index or name. A
// scene the build list lacks is logged and the current one stays.
void loadScene(int index);
void loadScene(const std::string& name);
engine::Platform* platformService();
// Network reachability as the device reports it (false without a platform).
bool networkReachable();
// A stored-settings key formed from a prefix and a number in plain decimal ("Goat" + 2 = Goat2).
std::string numberedKey(const char* prefix, int n);

}  // namespace game
