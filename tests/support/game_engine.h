// The game as the app starts it, for tests and benches: an engine on a content folder (the
// committed one unless a test brings its own) with the game's types registered, a fresh data
// folder removed afterwards, and the first scene loaded. A scene of a mode is one load away.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "support/scratch_folder.h"

namespace menagerie::testing {

// The committed content folder.
std::filesystem::path committedContent();

struct GameEngineOptions {
    std::filesystem::path content = committedContent();
    bool headless = true;
    // The game's deployment-settings check at start; a test's own small content folder has no
    // deployment settings to check.
    bool checkDeployment = true;
    // A data folder the caller owns (kept afterwards); empty for a fresh one, removed after.
    std::filesystem::path dataFolder{};
    // Models that arrive after the start, as in the page (empty: there from the start).
    std::function<bool()> modelsArrived{};
};

class GameEngine {
  public:
    explicit GameEngine(GameEngineOptions options = {});
    ~GameEngine();
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    // False when the engine did not start; problem() says why.
    bool started() const { return engine_ != nullptr; }
    const std::string& problem() const { return problem_; }

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // Loads a scene of the build list by name or index now; a failure names what went wrong.
    engine::Status loadScene(const std::string& name);
    engine::Status loadScene(int index);
    int sceneIndex() { return engine_->scenes().activeSceneIndex(); }

    void frames(int count);
    void seconds(double s);  // whole frames for about that much time

  private:
    ScratchFolder data_{"menagerie-game"};
    std::filesystem::path dataFolder_;
    std::unique_ptr<engine::Engine> engine_;
    std::string problem_;
};

}  // namespace menagerie::testing
