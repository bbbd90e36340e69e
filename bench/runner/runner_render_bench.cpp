// Frame time of the desktop player on the runner in play at 720x1280 (its portrait window), in a
// hidden window (Mesa's software renderer under Xvfb or SDL's off-screen driver without a GPU):
// a squad grown by the opening pair running up the track, firing. Each iteration waits for the
// picture to be finished by reading a pixel back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/runtime/settings_service.h"
#include "game/register.h"
#include "game/runner/gun_player.h"
#include "player/screenshot.h"
#include "player/window.h"
#include "player_app.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

struct RunnerInPlay {
    std::filesystem::path dataDir;
    player::Window window;
    app::FrameRenderer renderer;
    std::unique_ptr<engine::Engine> engine;
    std::string problem;

    RunnerInPlay() {
        char pattern[] = "/tmp/menagerie-bench-XXXXXX";
        if (char* p = mkdtemp(pattern)) dataDir = p;
        player::WindowOptions options;
        options.visible = false;
        options.vsync = false;
        if (player::Status s = window.open(options); !s) {
            problem = "no GL context: " + s.message();
            return;
        }
        if (player::Status s = renderer.init(); !s) {
            problem = s.message();
            return;
        }
        engine::EngineOptions eo;
        eo.contentDir = MENAGERIE_CONTENT;
        eo.dataDir = dataDir;
        eo.headless = false;
        eo.quietConsole = true;
        eo.game.registerTypes = game::registerTypes;
        engine = std::make_unique<engine::Engine>(eo);
        if (engine::Status s = engine->start(); !s) {
            problem = s.message();
            engine.reset();
            return;
        }
        engine::settings().setInt("ConsentAd", 1);
        if (!engine->scenes().loadSceneNow(engine->world(), 3)) {
            problem = "cannot load the runner";
            engine.reset();
            return;
        }
        for (int i = 0; i < 2; ++i)
            engine->frame();
        auto* squad = engine->world().findObjectOfType<game::Gun_Player>();
        squad->counter = 24;
        squad->pistols_visible();
        squad->Game_Run();
        for (int i = 0; i < 60; ++i)
            engine->frame();  // settle: bullets in the air, camera follow
    }
    ~RunnerInPlay() {
        if (engine) engine->shutdown();
        engine.reset();
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
    }
    bool ready() const { return engine != nullptr; }
    void draw() {
        renderer.render(engine->world(), kWidth, kHeight);
        benchmark::DoNotOptimize(player::readFramebuffer(1, 1));
    }
};

void BM_RenderRunner(benchmark::State& state) {
    RunnerInPlay world;
    if (!world.ready()) {
        state.SkipWithError(world.problem.c_str());
        return;
    }
    for (auto _ : state)
        world.draw();
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderRunner)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole display frame: one fixed engine frame, then the picture.
void BM_PlayRunnerFrame(benchmark::State& state) {
    RunnerInPlay world;
    if (!world.ready()) {
        state.SkipWithError(world.problem.c_str());
        return;
    }
    for (auto _ : state) {
        world.engine->frame();
        world.draw();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayRunnerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
