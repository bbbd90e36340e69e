// The hunting world's simulation through the engine as the game runs it, headless, one fixed
// 1/60 s frame per iteration.
//
// BM_HuntingWorkload/N: a 200 x 200 m terrain with its navigation mesh; N upright capsules
// (radius 0.4, height 1) on navigation agents at 4 m/s, half predators and half prey; a player
// walking a circle of radius 60 at 6 m/s. Within 30 m an animal turns to the player (slerp at
// 5/s, the wild animals' own turning) and moves toward it (predators) or away (prey); further off
// it follows its path. Every 0.5 s per animal, staggered across frames, a nearest-point and a path
// query to a random point, whose end becomes its destination.
//
// BM_HuntingBehaviours/N: the same terrain and circling player, with N of the world's own wild
// animals (wolves and raptors, deer and boars, copied from their templates) running the game's
// behaviours instead of the workload's rules.
//
// BM_HuntingWorldScene: the real "Gameplay_openworld" scene with its own population and
// behaviours, the player walking the same kind of circle round the start.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/content/content_library.h"
#include "engine/core/reflection.h"
#include "engine/navigation_components/navigation.h"
#include "engine/physics_components/physics_components.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/settings_service.h"
#include "game/shared/wild_animal.h"
#include "support/game_engine.h"

namespace bench {

constexpr float kNear = 30;
constexpr float kSpeed = 4;
constexpr float kTurn = 5;
constexpr double kQueryPeriod = 0.5;

// One animal of the workload.
class WorkloadAnimal : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(WorkloadAnimal)
    bool predator = false;
    double nextQuery = 0;
    engine::ObjectRef player;
    engine::NavMeshAgent* agent = nullptr;  // found once, as the game's animals keep theirs

    void onFrame() override {
        engine::GameObject& self = gameObject();
        engine::GameObject* target = player.get();
        if (!agent) agent = self.get<engine::NavMeshAgent>();
        const float dt = time().deltaTime;
        if (target && engine::distance(self.position(), target->position()) < kNear) {
            game::wild::turnToward(self, target->position(), kTurn * dt);
            engine::Vec3 to = target->position() - self.position();
            to.y = 0;
            const float length = to.length();
            if (length > 1e-3f) {
                if (agent && agent->hasPath()) agent->resetPath();
                self.translate(to * ((predator ? 1.0f : -1.0f) * kSpeed * dt / length));
            }
        }
        if (time().time >= nextQuery) {
            nextQuery += kQueryPeriod;
            auto* nav = world().service<engine::NavigationSystem>();
            if (!nav || !nav->mesh() || !agent) return;
            const engine::Vec3 wanted{world().random().range(-95.0f, 95.0f), 0,
                                      world().random().range(-95.0f, 95.0f)};
            const engine::NavPoint end = nav->findNearest(wanted, 10);
            if (end.status == engine::NavStatus::NotFound) return;
            const engine::NavPath path = nav->mesh()->findPath(self.position(), end.position);
            if (path.status != engine::NavStatus::NotFound) agent->setDestination(end.position);
        }
    }
};

// Walks its object round a circle about the origin.
class CircleWalker : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(CircleWalker)
    float radius = 60;
    float speed = 6;
    engine::Vec3 centre;
    void onFrame() override {
        const float angle = static_cast<float>(time().time) * speed / radius;
        gameObject().setPosition(
            centre + engine::Vec3{radius * std::sin(angle), 0, radius * std::cos(angle)});
    }
};

// The game as the app starts it, with the console kept to errors.
struct Session {
    menagerie::testing::GameEngine game;
    engine::Engine* engine = nullptr;
    std::string problem;

    Session() {
        engine::log().setConsoleLevel(engine::LogLevel::Error);
        if (!game.started()) {
            problem = game.problem();
            return;
        }
        engine = &game.engine();
        engine::settings().setInt("ConsentAd", 1);
    }
    engine::World& world() { return engine->world(); }
};

void buildWorkload(Session& s, int animals) {
    engine::World& w = s.world();
    w.clearScene();
    w.beginBatch();
    engine::GameObject& ground = w.createObject("Terrain");
    ground.setTag("Stone");
    auto& terrain = ground.add<engine::TerrainObject>();
    terrain.size = {200, 200};
    terrain.resolution = 101;
    terrain.hillHeight = 3;
    terrain.hillScale = 60;
    ground.add<engine::TerrainCollider>();
    engine::GameObject& player = w.createObject("Player");
    player.setTag("Animal");
    player.add<CircleWalker>();
    w.endBatch();
    if (auto* nav = w.service<engine::NavigationSystem>()) nav->rebuild();
    w.beginBatch();
    for (int i = 0; i < animals; ++i) {
        engine::GameObject& a = w.createObject("Animal" + std::to_string(i));
        a.setTag("random");
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(animals);
        const float ring = 20.0f + 70.0f * static_cast<float>((i * 37) % 100) / 100.0f;
        a.setPosition({ring * std::sin(angle), 0, ring * std::cos(angle)});
        auto& body = a.add<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& capsule = a.add<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1;
        capsule.center = {0, 0.5f, 0};
        auto& agent = a.add<engine::NavMeshAgent>();
        agent.speed = kSpeed;
        agent.radius = 0.4f;
        agent.height = 1;
        agent.updateRotation = false;
        agent.avoidOthers = false;
        auto& animal = a.add<WorkloadAnimal>();
        animal.predator = i % 2 == 0;
        animal.player = &player;
        // Staggered: each animal's queries fall on their own frames of the half second.
        animal.nextQuery = kQueryPeriod * static_cast<double>(i) / static_cast<double>(animals);
    }
    w.endBatch();
    for (int i = 0; i < 60; ++i)
        s.engine->frame();  // settle: agents placed, first paths
}

void BM_HuntingWorkload(benchmark::State& state) {
    Session s;
    if (!s.engine) {
        state.SkipWithError(s.problem.c_str());
        return;
    }
    buildWorkload(s, static_cast<int>(state.range(0)));
    for (auto _ : state)
        s.engine->frame();
    state.counters["agents"] =
        static_cast<double>(s.world().service<engine::NavigationSystem>()->agentsFollowingAlone());
}
BENCHMARK(BM_HuntingWorkload)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_HuntingBehaviours(benchmark::State& state) {
    Session s;
    if (!s.engine) {
        state.SkipWithError(s.problem.c_str());
        return;
    }
    buildWorkload(s, 0);
    const int animals = static_cast<int>(state.range(0));
    const char* kinds[] = {"HuntingWolf", "HuntingDeer", "HuntingRaptor", "HuntingBoar"};
    for (int i = 0; i < animals; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(animals);
        const float ring = 20.0f + 70.0f * static_cast<float>((i * 37) % 100) / 100.0f;
        engine::instantiate(engine::TemplateRef{kinds[i % 4]},
                            {ring * std::sin(angle), 0, ring * std::cos(angle)}, engine::Quat{});
    }
    for (int i = 0; i < 60; ++i)
        s.engine->frame();
    for (auto _ : state)
        s.engine->frame();
    state.counters["animals"] = static_cast<double>(s.world().findAllWithTag("random").size());
}
BENCHMARK(BM_HuntingBehaviours)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_HuntingWorldScene(benchmark::State& state) {
    Session s;
    if (!s.engine) {
        state.SkipWithError(s.problem.c_str());
        return;
    }
    if (engine::Status loaded = s.game.loadScene("Gameplay_openworld"); !loaded) {
        state.SkipWithError(loaded.message().c_str());
        return;
    }
    engine::GameObject* player = s.world().findWithTag("Animal");
    if (player) {
        auto& walker = player->add<CircleWalker>();
        walker.radius = 25;
        walker.centre = {0, 0, -80};
    }
    for (int i = 0; i < 60; ++i)
        s.engine->frame();
    for (auto _ : state)
        s.engine->frame();
    state.counters["animals"] = static_cast<double>(s.world().findAllWithTag("random").size());
}
BENCHMARK(BM_HuntingWorldScene)->Unit(benchmark::kMillisecond);

}  // namespace bench
