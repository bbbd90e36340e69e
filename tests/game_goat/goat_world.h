// A small goat scene built in code: a world with stored settings and analytics, a level
// manager whose panels are plain objects, and a goat tagged "Animal".
#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/runtime/analytics_service.h"
#include "engine/runtime/settings_service.h"
#include "game/goat/game_level_manager.h"

namespace engine {
class Slider;
}

struct GoatWorld {
    std::unique_ptr<engine::World> world;
    engine::Analytics* analytics = nullptr;
    game::GameLevelManager* manager = nullptr;
    engine::GameObject* goat = nullptr;
    engine::Slider* health = nullptr;

    // Stores "Mode" and "CurrentLevel", then builds the scene and runs its first frame.
    explicit GoatWorld(int mode = 0, int level = 0);
    ~GoatWorld();

    engine::GameObject& make(const std::string& name, engine::GameObject* parent = nullptr);
    void seconds(double s);  // ticks that much game time
    int stored(const char* key) const;
    std::size_t events(const std::string& name) const;
};
