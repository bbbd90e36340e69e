// Frame time of the desktop player on the goat open world, on the hunting world with 50 wild
// animals, and on a family story level in play, at 1280x720, in a hidden window
// (Mesa's software renderer under Xvfb or SDL's off-screen driver on a machine without a GPU).
// Each iteration waits for the picture to be finished by reading a pixel back.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/content/content_library.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/settings_service.h"
#include "game/family/cutscene_manager.h"
#include "game/family/gamemanager_porani.h"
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

    // The goat open world (scene 2, "Mode" 1), the hunting world topped up to 50 animals, or
    // (with `storyLevel` 0..9) that family story level past its opening panels and cutscene.
    explicit OpenWorld(bool hunting = false, int storyLevel = -1) {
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
        engine::settings().setInt("nowlevel", storyLevel);
        const char* scene = storyLevel >= 0 ? "Gameplay_porana"
                            : hunting       ? "Gameplay_openworld"
                                            : "GoatGameplay";
        if (engine::Status loaded = game->loadScene(scene); !loaded) {
            problem = "cannot load the scene: " + loaded.message();
            return;
        }
        engine = &game->engine();
        if (hunting) addAnimalsInSight(50);
        if (storyLevel >= 0) startStory();
        game->frames(60);  // settle: first frames, camera follow
    }
    bool ready() const { return engine != nullptr; }
    // Confirms the story's opening panels and skips its cutscene, as a player would.
    void startStory() {
        game->frames(1);
        if (auto* m = game::gamemanager_porani::instance.get()) {
            m->OK_WelcomPanle();
            m->OK_AgeCutScene();
            m->OK_Objective();
        }
        game->frames(1);
        if (auto* c = game::cutscenemanager_gamemanager::instance.get()) c->Skip_Button();
    }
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

// A family story level in play (level 8: three prey, the cub, the meat and the HUD), one engine
// frame and the picture.
void BM_PlayStoryLevelFrame(benchmark::State& state) {
    OpenWorld world(false, 7);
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
