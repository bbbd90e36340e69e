// The scene's level manager as the classes shared by several modes see it. A mode's manager
// registers itself on its first frame with what those classes ask of it (the level on play, for
// the objective's voice clip); the shared classes never include a mode. When the registered
// manager is gone, the answers are the defaults.
#pragma once

#include <functional>

#include "engine/core/behaviour.h"

namespace game {

class SceneLevel {
  public:
    static void registerManager(engine::Behaviour& manager, std::function<int()> currentLevel);
    // The level on play, or 0 with no live manager.
    static int currentLevel();
};

}  // namespace game
