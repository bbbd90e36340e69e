// One 60 Hz frame of the runner's simulation, without drawing: the real behaviours on the real
// content, a full squad of 40 firing at the game's rate, about 190 bullets in the air and 20
// targets whose counters never run out, with the physics step and the scheduler. The squad
// stands still far past the track so that the picture stays the same frame after frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/physics_components/physics_components.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/settings_service.h"
#include "game/register.h"
#include "game/runner/gun_pistol.h"
#include "game/runner/gun_player.h"
#include "game/runner/obstacles.h"

namespace {

constexpr int kTargets = 20;
constexpr int kEndless = 1000000000;
constexpr float kStand = 1000;  // well past the track's end
constexpr float kRange = 90;    // the targets stand near the end of a bullet's flight

struct RunnerFrame {
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;
    std::vector<game::Gun_WallObstacle*> targets;
    std::string problem;

    RunnerFrame() {
        char pattern[] = "/tmp/menagerie-bench-XXXXXX";
        if (char* p = mkdtemp(pattern)) dataDir = p;
        engine::EngineOptions eo;
        eo.contentDir = MENAGERIE_CONTENT;
        eo.dataDir = dataDir;
        eo.quietConsole = true;
        eo.game.registerTypes = game::registerTypes;
        eo.game.startRun = game::startRun;
        engine = std::make_unique<engine::Engine>(eo);
        engine::Status started = engine->start();
        if (!started) problem = started.message();
        if (!started || !engine->scenes().loadSceneNow(engine->world(), 3)) {
            engine.reset();
            return;
        }
        engine::World& w = engine->world();
        for (int i = 0; i < 2; ++i)
            engine->frame();
        game::Gun_Player* squad = w.findObjectOfType<game::Gun_Player>();
        squad->speed_player = 0;
        squad->gameObject().setPosition({0, 0, kStand});
        squad->counter = 40;
        squad->pistols_visible();
        squad->Game_Run();
        // A row of walls across the squad's fire, each a trigger tagged "wall" under its counter.
        for (int i = 0; i < kTargets; ++i) {
            engine::GameObject& root = w.createObject("Target");
            root.setPosition({-4.75f + 0.5f * float(i), 0, kStand + kRange});
            engine::GameObject& block = w.createObject("Block", &root);
            block.setTag("wall");
            auto& box = block.add<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = {0.5f, 3, 1.6f};
            box.center = {0, 1.5f, 0};
            box.rebuild();
            auto& wall = root.add<game::Gun_WallObstacle>();
            wall.obstacle = &block;
            targets.push_back(&wall);
        }
        for (int i = 0; i < 4 * 60; ++i) {  // steady state: the first bullets have arrived
            endless();
            engine->frame();
        }
    }
    ~RunnerFrame() {
        if (engine) engine->shutdown();
        engine.reset();
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
    }
    void endless() {
        for (auto* t : targets)
            if (t->number < kEndless / 2) t->number = kEndless;
    }
    long hits() const {
        long n = 0;
        for (auto* t : targets)
            n += kEndless - t->number;
        return n;
    }
    std::size_t bullets() const {
        std::size_t n = 0;
        for (auto* b : engine->world().findObjectsOfType<game::Gun_Bullet>())
            n += b->flying();
        return n;
    }
};

void BM_RunnerSimulationFrame(benchmark::State& state) {
    RunnerFrame scene;
    if (!scene.engine) {
        state.SkipWithError(scene.problem.c_str());
        return;
    }
    for (auto* t : scene.targets)
        t->number = kEndless;
    double bulletSum = 0;
    long frames = 0;
    for (auto _ : state) {
        scene.engine->frame();
        state.PauseTiming();
        bulletSum += double(scene.bullets());
        ++frames;
        state.ResumeTiming();
    }
    state.counters["bullets_alive"] = bulletSum / double(frames);
    state.counters["hits_per_frame"] = double(scene.hits()) / double(frames);
}
BENCHMARK(BM_RunnerSimulationFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
