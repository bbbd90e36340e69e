/*
 * Passes scene names to the world's scene manager, doing nothing when there is none.
 */
#include "engine/content/scene_switch.h"

#include "engine/content/scene_manager.h"

namespace engine {

void SceneSwitch::LoadScene() {
    LoadNamed(scene);
}

void SceneSwitch::LoadNamed(SceneName name) {
    if (auto* scenes = world().service<SceneManager>()) scenes->loadScene(name);
}

}  // namespace engine
