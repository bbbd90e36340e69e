// One fixed step of a busy outdoor scene: 200 boxes and spheres over hills among 500 triggers
// (400 static pickups and zones, 100 kinematic ones circling about).
//
// Two phases are timed apart, since they differ a lot: the burst while everything falls and
// lands (all bodies awake, deep first contacts), and play after things have settled (bodies at
// rest asleep, spheres still rolling in the valleys). Each runs with the kinematic triggers
// either sensing the terrain or, as a game would set up with the layer matrix, not.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/base/random.h"
#include "engine/physics/physics_world.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kDynamicBodies = 200;
constexpr int kStaticTriggers = 400;
constexpr int kKinematicTriggers = 100;
constexpr int kGroundLayer = 1;
constexpr int kSensorLayer = 2;

// The scene's bodies are all well described; one that is refused spoils the figures, so it stops
// the run with its reason.
BodyId add(PhysicsWorld& world, const BodyDesc& desc) {
    Result<BodyId> body = world.create(desc);
    if (!body) {
        std::fprintf(stderr, "%s\n", body.message().c_str());
        std::abort();
    }
    return *body;
}

struct Scene {
    PhysicsWorld world;
    std::vector<BodyId> movers;
    std::vector<Vec3> moverHome;
    int steps = 0;

    explicit Scene(bool sensorsSeeGround) {
        TerrainDesc desc;
        desc.seed = 3;
        desc.resolution = 129;
        desc.sizeX = desc.sizeZ = 128;
        desc.origin = {-64, 0, -64};
        desc.hillAmplitude = 4;
        const Terrain terrain = Terrain::generate(desc);
        BodyDesc ground;
        ground.shape = Shape::terrainOf(terrain);
        ground.layer = kGroundLayer;
        add(world, ground);
        if (!sensorsSeeGround) world.setLayerCollision(kGroundLayer, kSensorLayer, false);

        Random random(17);
        for (int i = 0; i < kDynamicBodies; ++i) {
            BodyDesc d;
            d.kind = BodyKind::Dynamic;
            d.shape = i % 2 ? Shape::sphere(random.range(0.3f, 0.7f))
                            : Shape::box({random.range(0.3f, 0.7f), random.range(0.3f, 0.7f),
                                          random.range(0.3f, 0.7f)});
            const float x = random.range(-40.0f, 40.0f), z = random.range(-40.0f, 40.0f);
            d.position = {x, terrain.heightAt(x, z) + random.range(1.0f, 8.0f), z};
            d.rotation = Quat::euler({random.range(0.f, 90.f), random.range(0.f, 90.f), 0});
            d.userId = std::uint64_t(i + 1);
            add(world, d);
        }
        for (int i = 0; i < kStaticTriggers + kKinematicTriggers; ++i) {
            BodyDesc d;
            d.isTrigger = true;
            const bool moving = i < kKinematicTriggers;
            d.kind = moving ? BodyKind::Kinematic : BodyKind::Static;
            d.layer = moving ? kSensorLayer : 0;
            d.shape = i % 3 ? Shape::sphere(random.range(0.5f, 2.0f))
                            : Shape::box({random.range(0.5f, 2.f), 1, random.range(0.5f, 2.f)});
            const float x = random.range(-60.0f, 60.0f), z = random.range(-60.0f, 60.0f);
            d.position = {x, terrain.heightAt(x, z) + 1, z};
            d.userId = std::uint64_t(1000 + i);
            const BodyId id = add(world, d);
            if (moving) {
                movers.push_back(id);
                moverHome.push_back(d.position);
            }
        }
    }

    void step() {
        const float t = float(steps++) * kStep;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float phase = t + float(i);
            world.moveKinematic(movers[i],
                                moverHome[i] + Vec3{std::sin(phase) * 2, 0, std::cos(phase) * 2},
                                Quat::identity());
        }
        world.step(kStep);
    }
};

// Steps a scene from `warmSteps` to `warmSteps + timedSteps` of its life, over and over.
void timeSteps(benchmark::State& state, int warmSteps, int timedSteps) {
    const bool sensorsSeeGround = state.range(0) != 0;
    std::unique_ptr<Scene> scene;
    std::size_t events = 0;
    for (auto _ : state) {
        if (!scene || scene->steps == warmSteps + timedSteps) {
            state.PauseTiming();
            scene = std::make_unique<Scene>(sensorsSeeGround);
            while (scene->steps < warmSteps)
                scene->step();
            state.ResumeTiming();
        }
        scene->step();
        events += scene->world.contacts().size();
    }
    state.counters["events/step"] = double(events) / double(state.iterations());
}

// The first four seconds: dropped from up to 8 m, landing, tumbling.
void BM_StepWhileLanding(benchmark::State& state) {
    timeSteps(state, 0, 240);
}
// Seconds 10 to 20, once the pile has settled.
void BM_StepAfterSettling(benchmark::State& state) {
    timeSteps(state, 600, 600);
}

// Argument: 1 if the kinematic triggers also sense the terrain.
BENCHMARK(BM_StepWhileLanding)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_StepAfterSettling)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
