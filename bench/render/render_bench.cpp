// Frame time of the desktop player on the goat open world, and on the hunting world with 50 wild
// animals, at 1280x720, in a hidden window
// (Mesa's software renderer under Xvfb or SDL's off-screen driver on a machine without a GPU).
// Each iteration waits for the picture to be finished by reading a pixel back.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/content/content_library.h"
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

    // The goat open world (scene 2, "Mode" 1), or the hunting world topped up to 50 animals.
    explicit OpenWorld(bool hunting = false) {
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
        game = std::make_unique<menagerie::testing::GameEngine>(
            menagerie::testing::GameEngineOptions{.headless = false});
        if (!game->started()) {
            problem = game->problem();
            return;
        }
        engine::settings().setInt("ConsentAd", 1);
        engine::settings().setInt("Mode", hunting ? 0 : 1);
        if (!game->loadScene(hunting ? "Gameplay_openworld" : "GoatGameplay")) {
            problem = "cannot load the open world: " + game->problem();
            return;
        }
        engine = &game->engine();
        if (hunting) addAnimalsInSight(50);
        game->frames(60);  // settle: first frames, camera follow
    }
    bool ready() const { return engine != nullptr; }
    // Wild animals in a band ahead of the player until there are `total`.
    void addAnimalsInSight(int total) {
        const char* kinds[] = {"HuntingDeer", "HuntingBoar", "HuntingWolf", "HuntingRaptor"};
        int have = static_cast<int>(engine->world().findAllWithTag("random").size());
        for (int k = 0; have < total; ++k, ++have)
            engine::instantiate(engine::TemplateRef{kinds[k % 4]},
                                {-24.0f + 4.0f * static_cast<float>(k % 13), 0,
                                 -95.0f + 6.0f * static_cast<float>(k / 13)},
                                engine::Quat{});
    }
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

// The hunting world with 50 wild animals, drawing only.
void BM_RenderHuntingWorld(benchmark::State& state) {
    OpenWorld world(true);
    if (!world.ready()) {
        state.SkipWithError(world.problem.c_str());
        return;
    }
    for (auto _ : state)
        world.draw();
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["animals"] =
        static_cast<double>(world.engine->world().findAllWithTag("random").size());
}
BENCHMARK(BM_RenderHuntingWorld)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
