// One fixed engine frame of a family story level in play, headless and without drawing: the
// behaviours, sequences and timed calls, physics with its triggers, and the animators. Each
// level is loaded, confirmed and its cutscene skipped; every ten seconds of play it starts over
// (untimed), so a race or a hunt never runs out into a frozen end panel.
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

namespace {

constexpr int kFramesPerRun = 600;

struct StoryLevel {
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;
    std::string problem;
    int level;

    explicit StoryLevel(int index) : level(index) {
        char pattern[] = "/tmp/menagerie-bench-XXXXXX";
        if (char* p = mkdtemp(pattern)) dataDir = p;
        engine::EngineOptions eo;
        eo.contentDir = MENAGERIE_CONTENT;
        eo.dataDir = dataDir;
        eo.headless = true;
        eo.quietConsole = true;
        eo.game.registerTypes = game::registerTypes;
        engine = std::make_unique<engine::Engine>(eo);
        if (const engine::Status started = engine->start(); !started) {
            problem = started.message();
            engine.reset();
        }
    }
    ~StoryLevel() {
        if (engine) engine->shutdown();
        engine.reset();
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
    }
    // Loads the level, confirms its panels and skips its cutscene.
    bool begin() {
        engine::settings().setInt("ConsentAd", 1);
        engine::settings().setInt("nowlevel", level);
        const auto* entry = engine->scenes().entry(std::string("Gameplay_porana"));
        if (!entry || !engine->scenes().loadSceneNow(engine->world(), entry->index)) {
            problem = "cannot load the story";
            return false;
        }
        engine->frame();
        auto* manager = game::gamemanager_porani::instance.get();
        auto* cutscenes = game::cutscenemanager_gamemanager::instance.get();
        if (!manager) {
            problem = "no story level manager";
            return false;
        }
        manager->OK_WelcomPanle();
        manager->OK_AgeCutScene();
        manager->OK_Objective();
        engine->frame();
        if (!cutscenes) cutscenes = game::cutscenemanager_gamemanager::instance.get();
        if (cutscenes) cutscenes->Skip_Button();
        for (int i = 0; i < 30; ++i)
            engine->frame();  // settle: first frames, the followers start
        if (engine->world().time().timeScale != 1 || !manager->controlsLive()) {
            problem = "the level is not in play";
            return false;
        }
        return true;
    }
};

void BM_StoryLevelFrame(benchmark::State& state) {
    StoryLevel story(static_cast<int>(state.range(0)));
    if (!story.engine || !story.begin()) {
        state.SkipWithError(story.problem.c_str());
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (++frames == kFramesPerRun) {
            state.PauseTiming();
            frames = 0;
            story.begin();
            state.ResumeTiming();
        }
        story.engine->frame();
    }
}
// Levels 2, 6, 8, 9 and 10: the parents, the rhino, three prey and their tally, the two rivals,
// the pigs.
BENCHMARK(BM_StoryLevelFrame)
    ->Arg(1)
    ->Arg(5)
    ->Arg(7)
    ->Arg(8)
    ->Arg(9)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
