// The first load of a game scene on a fresh data folder, as a player who has just installed the
// game meets it: the scene's objects made and enabled, its navigation mesh in place. Timed is
// the load alone; starting the game and its folder are not. "Built" makes the mesh from the
// scene instead of taking the one baked with the content, as every first load did before.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/navigation_components/navigation.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/settings_service.h"
#include "game/register.h"

namespace {

struct FreshGame {
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;

    FreshGame() {
        char pattern[] = "/tmp/menagerie-bench-XXXXXX";
        if (char* p = mkdtemp(pattern)) dataDir = p;
        engine::EngineOptions eo;
        eo.contentDir = MENAGERIE_CONTENT;
        eo.dataDir = dataDir;
        eo.headless = true;
        eo.quietConsole = true;
        eo.game.registerTypes = game::registerTypes;
        engine = std::make_unique<engine::Engine>(eo);
        if (!engine->start()) engine.reset();
    }
    ~FreshGame() {
        if (engine) engine->shutdown();
        engine.reset();
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
    }
};

enum Mesh { kBaked = 0, kBuilt = 1 };

// `storyLevel` is stored as the level to play first (-1: none).
void firstLoad(benchmark::State& state, const char* scene, int storyLevel) {
    const bool built = state.range(0) == kBuilt;
    int meshes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<FreshGame>();
        if (!game->engine) {
            state.SkipWithError("the game does not start");
            return;
        }
        engine::World& world = game->engine->world();
        auto* navigation = world.service<engine::NavigationSystem>();
        if (built) navigation->setBakedMeshes({});
        if (storyLevel >= 0) engine::settings().setInt("nowlevel", storyLevel);
        const engine::SceneEntry* entry = game->engine->scenes().entry(std::string(scene));
        state.ResumeTiming();
        if (!entry || !game->engine->scenes().loadSceneNow(world, entry->index)) {
            state.SkipWithError("the scene does not load");
            return;
        }
        state.PauseTiming();
        meshes += navigation->hasMesh() ? 1 : 0;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["with_mesh"] = meshes == state.iterations() ? 1 : 0;
}

void GoatWorld(benchmark::State& state) {
    firstLoad(state, "GoatGameplay", -1);
}
void StoryLevel0(benchmark::State& state) {
    firstLoad(state, "Gameplay_porana", 0);
}
void StoryLevel9(benchmark::State& state) {
    firstLoad(state, "Gameplay_porana", 9);
}
void HuntingWorld(benchmark::State& state) {
    firstLoad(state, "Gameplay_openworld", -1);
}

}  // namespace

BENCHMARK(GoatWorld)
    ->ArgName("built")
    ->Arg(kBaked)
    ->Arg(kBuilt)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(StoryLevel0)
    ->ArgName("built")
    ->Arg(kBaked)
    ->Arg(kBuilt)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(StoryLevel9)
    ->ArgName("built")
    ->Arg(kBaked)
    ->Arg(kBuilt)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(HuntingWorld)
    ->ArgName("built")
    ->Arg(kBaked)
    ->Arg(kBuilt)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
