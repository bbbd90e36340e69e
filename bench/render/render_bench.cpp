// Frame time of the desktop player on the goat open world, and on the hunting world with 50 wild
// animals, at 1280x720, in a hidden window
// (Mesa's software renderer under Xvfb or SDL's off-screen driver on a machine without a GPU).
// Each iteration waits for the picture to be finished by reading a pixel back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/content_library.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/settings_service.h"
#include "game/register.h"
#include "player/screenshot.h"
#include "player/window.h"
#include "player_app.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct OpenWorld {
    std::filesystem::path dataDir;
    player::Window window;
    app::FrameRenderer renderer;
    std::unique_ptr<engine::Engine> engine;
    std::string problem;

    // The goat open world (scene 2, "Mode" 1), or the hunting world topped up to 50 animals.
    explicit OpenWorld(bool hunting = false) {
        char pattern[] = "/tmp/menagerie-bench-XXXXXX";
        if (char* p = mkdtemp(pattern)) dataDir = p;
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
        engine::EngineOptions eo;
        eo.contentDir = MENAGERIE_CONTENT;
        eo.dataDir = dataDir;
        eo.headless = false;
        eo.quietConsole = true;
        engine::setGameTypeRegistration(game::registerTypes);
        engine = std::make_unique<engine::Engine>(eo);
        if (!engine->start(&problem)) {
            engine.reset();
            return;
        }
        engine::settings().setInt("ConsentAd", 1);
        engine::settings().setInt("Mode", hunting ? 0 : 1);
        if (!engine->scenes().loadSceneNow(engine->world(), hunting ? 6 : 2)) {
            problem = "cannot load the open world";
            engine.reset();
            return;
        }
        if (hunting) addAnimalsInSight(50);
        for (int i = 0; i < 60; ++i)
            engine->frame();  // settle: first frames, camera follow
    }
    ~OpenWorld() {
        if (engine) engine->shutdown();
        engine.reset();
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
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
