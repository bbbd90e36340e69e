// A small story scene built in code: a world with stored settings and materials, the tiger
// tagged "Animal" with its body, a level manager whose panels are plain objects, a cutscene
// manager with a camera per level, and the level groups. Tests add what their case needs.
#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/runtime/settings_service.h"
#include "engine/ui/widgets.h"
#include "game/family/cutscene_manager.h"
#include "game/family/gamemanager_porani.h"

namespace engine {
class Camera;
class Rigidbody;
class Slider;
}  // namespace engine

struct StoryWorld {
    std::unique_ptr<engine::World> world;
    game::gamemanager_porani* manager = nullptr;
    game::cutscenemanager_gamemanager* cutscenes = nullptr;
    engine::GameObject* tiger = nullptr;
    engine::GameObject* model = nullptr;  // the tiger's coat
    engine::Rigidbody* body = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Slider* damage = nullptr;

    // Stores "nowlevel" and "Player", builds the scene, lets `extra` add objects inside the
    // build, and runs the first frame.
    explicit StoryWorld(int level = 0, int character = 0,
                        const std::function<void(StoryWorld&)>& extra = {});
    ~StoryWorld();

    engine::GameObject& make(const std::string& name, engine::GameObject* parent = nullptr);
    engine::GameObject& group(int level) const;
    void seconds(double s);
    void frames(int n);
    int stored(const char* key) const;
    bool shown(const engine::ObjectRef& panel) const;
    // Confirms the opening panels: the level is in play, its cutscene running.
    void play();
};

// Builds a world with stored settings only (for the menu and the small behaviours).
std::unique_ptr<engine::World> bareWorld();
