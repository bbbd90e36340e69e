// A 200 x 200 m field with scattered boxes: mesh build time, one step of a hundred agents
// walking to random destinations (in a crowd, and as path followers), and a long path query.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/navigation/nav_mesh.h"
#include "support/nav_soup.h"

namespace engine {
namespace {

constexpr float kHalfField = 100.0f;
constexpr float kStep = 1.0f / 60.0f;

using Soup = menagerie::testing::NavSoup;

// Ground as a grid of 4 m quads, as terrain would arrive, plus 80 boxes from a fixed seed.
Soup fieldWithBoxes() {
    Soup soup;
    soup.groundGrid(kHalfField, 4.0f);
    Random random(42);
    for (int i = 0; i < 80; ++i) {
        float x = random.range(-90.0f, 90.0f), z = random.range(-90.0f, 90.0f);
        float w = random.range(1.0f, 5.0f), d = random.range(1.0f, 5.0f);
        soup.box({x, 0, z}, {x + w, 2.5f, z + d});
    }
    return soup;
}

const NavMesh& fieldMesh() {
    static std::unique_ptr<NavMesh> mesh = [] {
        Soup soup = fieldWithBoxes();
        auto built = NavMesh::build(soup.vertices, soup.indices, {});
        if (!built) std::abort();
        return std::move(*built);
    }();
    return *mesh;
}

void BM_BuildFieldMesh(benchmark::State& state) {
    Soup soup = fieldWithBoxes();
    for (auto _ : state) {
        auto mesh = NavMesh::build(soup.vertices, soup.indices, {});
        benchmark::DoNotOptimize(mesh.ok());
    }
    state.counters["polygons"] = static_cast<double>(fieldMesh().polygonCount());
}
BENCHMARK(BM_BuildFieldMesh)->Unit(benchmark::kMillisecond);

// One update of a hundred agents walking to random destinations, in the crowd that avoids or
// among the followers that walk alone; arrivals are sent on again.
template <class Group>
void BM_AgentsUpdateHundred(benchmark::State& state) {
    const NavMesh& mesh = fieldMesh();
    Group crowd(mesh);
    Random random(7);
    auto draw = [&] { return random.value01(); };
    auto anywhere = [&] { return mesh.randomPointAround({0, 0, 0}, kHalfField, draw).position; };
    std::vector<AgentId> agents;
    while (agents.size() < 100) {
        AgentId id = crowd.addAgent(anywhere(), {});
        if (id.valid() && crowd.setDestination(id, anywhere())) agents.push_back(id);
    }
    auto keepWalking = [&] {
        for (AgentId id : agents)
            if (crowd.arrived(id) || !crowd.hasPath(id)) crowd.setDestination(id, anywhere());
    };
    // Past the first burst of path planning, into steady walking.
    for (int i = 0; i < 120; ++i) {
        crowd.update(kStep);
        keepWalking();
    }
    for (auto _ : state) {
        crowd.update(kStep);
        keepWalking();
    }
    int moving = 0;
    for (AgentId id : agents)
        moving += crowd.velocity(id).length() > 0.5f ? 1 : 0;
    state.counters["moving"] = moving;
}
BENCHMARK_TEMPLATE(BM_AgentsUpdateHundred, NavCrowd)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_AgentsUpdateHundred, NavPathFollowers)->Unit(benchmark::kMicrosecond);

void BM_FindPathAcrossTheField(benchmark::State& state) {
    const NavMesh& mesh = fieldMesh();
    for (auto _ : state) {
        NavPath path = mesh.findPath({-95, 0, -95}, {95, 0, 95});
        benchmark::DoNotOptimize(path.corners.data());
    }
}
BENCHMARK(BM_FindPathAcrossTheField)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
