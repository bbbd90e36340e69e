// Frame time of the desktop player on the goat open world at 1280x720, in a hidden window
// (Mesa's software renderer under Xvfb or SDL's off-screen driver on a machine without a GPU).
// Each iteration waits for the picture to be finished by reading a pixel back.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/runtime/settings_service.h"
#include "player/screenshot.h"
#include "player/window.h"
#include "player_app.h"
#include "support/game_engine.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct OpenWorld {
    player::Window window;
    app::FrameRenderer renderer;
    std::unique_ptr<menagerie::testing::GameEngine> game;
    engine::Engine* engine = nullptr;
    std::string problem;

    OpenWorld() {
        player::WindowOptions options;
        options.visible = false;
        options.vsync = false;
        if (player::Status s = window.open(options); !s) {
            problem = "no GL context: " + s.message;
            return;
        }
        if (player::Status s = renderer.init(); !s) {
            problem = s.message;
            return;
        }
        game = std::make_unique<menagerie::testing::GameEngine>(
            menagerie::testing::GameEngineOptions{.headless = false});
        if (!game->started()) {
            problem = game->problem();
            return;
        }
        engine::settings().setInt("ConsentAd", 1);
        engine::settings().setInt("Mode", 1);
        if (!game->loadScene(2)) {
            problem = "cannot load the open world: " + game->problem();
            return;
        }
        engine = &game->engine();
        game->frames(60);  // settle: first frames, camera follow
    }
    bool ready() const { return engine != nullptr; }
    void draw() {
        renderer.render(engine->world(), kWidth, kHeight);
        benchmark::DoNotOptimize(player::readFramebuffer(1, 1));
    }
};

void BM_RenderOpenWorld(benchmark::State& state) {
    OpenWorld world;
    if (!world.ready()) {
        state.SkipWithError(world.problem.c_str());
        return;
    }
    for (auto _ : state)
        world.draw();
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderOpenWorld)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole display frame: one fixed engine frame, then the picture.
void BM_PlayOpenWorldFrame(benchmark::State& state) {
    OpenWorld world;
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
BENCHMARK(BM_PlayOpenWorldFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
