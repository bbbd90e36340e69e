// A small wirable component that loads a scene by name: placeholder scenes and tools use it for
// their buttons, so scene content can move between scenes without game code.
#pragma once

#include <string>

#include "engine/content/scene_manager.h"

namespace engine {

class SceneSwitch : public Behaviour {
    MENAGERIE_BEHAVIOUR(SceneSwitch)
    SceneName scene;  // a scene name of the build list

    static void describe(TypeBuilder<SceneSwitch>& t) {
        t.field("scene", &SceneSwitch::scene);
        t.operation("LoadScene", &SceneSwitch::LoadScene);
        t.operation("LoadNamed", &SceneSwitch::LoadNamed);
    }
    void LoadScene();
    void LoadNamed(SceneName name);
};

}  // namespace engine
