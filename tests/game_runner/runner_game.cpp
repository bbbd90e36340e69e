#include "runner_game.h"

#include <cstdlib>

#include "engine/runtime/analytics_service.h"
#include "game/common/developer_keys.h"
#include "game/register.h"

namespace runner_tests {

void RunnerGame::start(std::uint64_t seed) {
    if (engine) {
        engine->shutdown();
        engine.reset();
    } else {
        char pattern[] = "/tmp/menagerie-runner-XXXXXX";
        data = mkdtemp(pattern);
    }
    engine::EngineOptions o;
    o.contentDir = RUNNER_CONTENT;
    o.dataDir = data;
    o.seed = seed;
    o.quietConsole = true;
    o.game.registerTypes = game::registerTypes;
    o.game.startRun = game::startRun;
    game::setDeveloperKeysAllowed(true);
    engine = std::make_unique<engine::Engine>(o);
    const engine::Status started = engine->start();
    ASSERT_TRUE(started.ok()) << started.message();
    engine::settings().setInt("ConsentAd", 1);
}

void RunnerGame::TearDown() {
    if (engine) engine->shutdown();
    engine.reset();
    std::filesystem::remove_all(data);
}

void RunnerGame::loadRunner() {
    ASSERT_TRUE(engine->scenes().loadSceneNow(world(), 3));
    frames(2);
}

void RunnerGame::frames(int n) {
    for (int i = 0; i < n; ++i)
        engine->frame();
}

void RunnerGame::startRun() {
    ui().hide_swipe_panel();
}

game::Gun_Player& RunnerGame::squad() {
    auto* p = first<game::Gun_Player>();
    EXPECT_NE(p, nullptr);
    return *p;
}

game::Gun_UiManager& RunnerGame::ui() {
    auto* u = first<game::Gun_UiManager>();
    EXPECT_NE(u, nullptr);
    return *u;
}

int RunnerGame::eventCount(const std::string& name) {
    auto* log = engine::eventLog();
    // Without an event log the count is 0, the same as for an event that was never logged.
    return log ? static_cast<int>(log->count(name)) : 0;
}

bool RunnerGame::eventLogged(const std::string& name) {
    return eventCount(name) > 0;
}

}  // namespace runner_tests
