#include "support/game_engine.h"

#include <cmath>

#include "engine_setup.h"

namespace menagerie::testing {

std::filesystem::path committedContent() {
    return MENAGERIE_COMMITTED_CONTENT;
}

GameEngine::GameEngine(GameEngineOptions options)
    : dataFolder_(options.dataFolder.empty() ? data_.path() : options.dataFolder) {
    app::registerGame();
    if (!options.checkDeployment) engine::setDeploymentCheck(nullptr);
    engine::EngineOptions eo;
    eo.contentDir = options.content;
    eo.dataDir = dataFolder_;
    eo.headless = options.headless;
    eo.quietConsole = true;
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

bool GameEngine::loadScene(const std::string& name) {
    const engine::SceneEntry* entry = engine_->scenes().entry(name);
    if (!entry) {
        problem_ = "no scene " + name + " in the build list";
        return false;
    }
    return loadScene(entry->index);
}

bool GameEngine::loadScene(int index) {
    const engine::Status loaded = engine_->scenes().loadSceneNow(engine_->world(), index);
    if (loaded) return true;
    problem_ = loaded.message();
    return false;
}

void GameEngine::frames(int count) {
    for (int i = 0; i < count && !world().quitRequested(); ++i)
        engine_->frame();
}

void GameEngine::seconds(double s) {
    frames(static_cast<int>(std::lround(s / world().time().frameStep)));
}

}  // namespace menagerie::testing
