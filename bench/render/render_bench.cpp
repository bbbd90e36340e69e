// Frame time of the desktop player on the goat open world and on a family story level in play at
// 1280x720, in a hidden window
// (Mesa's software renderer under Xvfb or SDL's off-screen driver on a machine without a GPU).
// Each iteration waits for the picture to be finished by reading a pixel back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/runtime/settings_service.h"
#include "game/family/cutscene_manager.h"
#include "game/family/gamemanager_porani.h"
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

    // The goat open world, or (with `storyLevel` 0..9) that family story level past its opening
    // panels and cutscene.
    explicit OpenWorld(int storyLevel = -1) {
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
        engine::settings().setInt("Mode", 1);
        engine::settings().setInt("nowlevel", storyLevel);
        const auto* story = engine->scenes().entry(std::string("Gameplay_porana"));
        const int scene = storyLevel >= 0 && story ? story->index : 2;
        if (!engine->scenes().loadSceneNow(engine->world(), scene)) {
            problem = "cannot load the scene";
            engine.reset();
            return;
        }
        if (storyLevel >= 0) startStory();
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
    // Confirms the story's opening panels and skips its cutscene, as a player would.
    void startStory() {
        engine->frame();
        if (auto* m = game::gamemanager_porani::instance.get()) {
            m->OK_WelcomPanle();
            m->OK_AgeCutScene();
            m->OK_Objective();
        }
        engine->frame();
        if (auto* c = game::cutscenemanager_gamemanager::instance.get()) c->Skip_Button();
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

// A family story level in play (level 8: three prey, the cub, the meat and the HUD), one engine
// frame and the picture.
void BM_PlayStoryLevelFrame(benchmark::State& state) {
    OpenWorld world(7);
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
BENCHMARK(BM_PlayStoryLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
