#include "engine/content/scene_switch.h"

#include "engine/base/log.h"
#include "engine/content/scene_manager.h"

namespace engine {

void SceneSwitch::LoadScene() {
    LoadNamed(scene);
}

void SceneSwitch::LoadNamed(SceneName name) {
    if (auto* scenes = world().service<SceneManager>()) {
        if (Status loaded = scenes->loadScene(name); !loaded) logError("{}", loaded.message());
    }
}

}  // namespace engine
