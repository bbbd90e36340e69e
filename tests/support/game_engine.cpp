#include "support/game_engine.h"

#include <cmath>

#include "game/register.h"

namespace menagerie::testing {

std::filesystem::path committedContent() {
    return MENAGERIE_COMMITTED_CONTENT;
}

GameEngine::GameEngine(GameEngineOptions options)
    : dataFolder_(options.dataFolder.empty() ? data_.path() : options.dataFolder) {
    engine::EngineOptions eo;
    eo.game = game::engineHooks();
    if (!options.checkDeployment) eo.game.checkDeployment = nullptr;
    eo.contentDir = options.content;
    eo.dataDir = dataFolder_;
    eo.headless = options.headless;
    eo.quietConsole = true;
    eo.modelsArrived = options.modelsArrived;
    auto started = std::make_unique<engine::Engine>(eo);
    if (engine::Status s = started->start(); s)
        engine_ = std::move(started);
    else
        problem_ = s.message();
}

GameEngine::~GameEngine() {
    if (engine_) engine_->shutdown();
    engine_.reset();
}

engine::Status GameEngine::loadScene(const std::string& name) {
    const engine::SceneEntry* entry = engine_->scenes().entry(name);
    if (!entry) return engine::Status::failure("no scene " + name + " in the build list");
    return loadScene(entry->index);
}

engine::Status GameEngine::loadScene(int index) {
    return engine_->scenes().loadSceneNow(engine_->world(), index);
}

void GameEngine::frames(int count) {
    for (int i = 0; i < count && !world().quitRequested(); ++i)
        engine_->frame();
}

void GameEngine::seconds(double s) {
    // Rounds to the nearest whole frame: 0.5 s with a step of 0.02 runs 25 frames, fewer if a quit
    // is requested.
    frames(static_cast<int>(std::lround(s / world().time().frameStep)));
}

}  // namespace menagerie::testing
