// The game on its real content, headless, for the runner's tests: a fresh data folder, the
// runner scene loaded, frames advanced one fixed step at a time, and short ways to the scene's
// runner objects.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/runtime/settings_service.h"
#include "game/runner/enemies.h"
#include "game/runner/game_manager.h"
#include "game/runner/gates.h"
#include "game/runner/gun_game_controller.h"
#include "game/runner/gun_player.h"
#include "game/runner/gun_ui_manager.h"

namespace runner_tests {

struct RunnerGame : ::testing::Test {
    std::filesystem::path data;
    std::unique_ptr<engine::Engine> engine;

    void SetUp() override { start(1); }
    void TearDown() override;

    // Starts the game with a seed (again, on the same data folder, when it runs already).
    void start(std::uint64_t seed);
    // Loads the runner scene and runs its first frames.
    void loadRunner();
    void frames(int n);
    void run(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
    // Taps the start panel.
    void startRun();

    engine::World& world() { return engine->world(); }
    engine::SettingsStore& settings() { return engine::settings(); }
    game::Gun_Player& squad();
    game::Gun_UiManager& ui();
    engine::GameObject* find(const std::string& path) {
        return world().findIncludingInactive(path);
    }
    template <class T>
    T* first() {
        return world().findObjectOfType<T>();
    }
    bool eventLogged(const std::string& name);
    int eventCount(const std::string& name);
};

}  // namespace runner_tests
