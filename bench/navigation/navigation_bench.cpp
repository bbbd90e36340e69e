// A 200 x 200 m field with scattered boxes: mesh build time, one crowd step of a hundred agents
// walking to random destinations, and a long path query.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {
namespace {

constexpr float kHalfField = 100.0f;
constexpr float kStep = 1.0f / 60.0f;

struct Soup {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    void box(Vec3 lo, Vec3 hi) {
        quad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});
        quad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z});
        quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});
        quad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z});
        quad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
    }
};

// Ground as a grid of 4 m quads, as terrain would arrive, plus 80 boxes from a fixed seed.
Soup fieldWithBoxes() {
    Soup soup;
    constexpr float kQuad = 4.0f;
    for (float x = -kHalfField; x < kHalfField; x += kQuad)
        for (float z = -kHalfField; z < kHalfField; z += kQuad)
            soup.quad({x, 0, z}, {x, 0, z + kQuad}, {x + kQuad, 0, z + kQuad}, {x + kQuad, 0, z});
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
        std::string error;
        auto built = NavMesh::build(soup.vertices, soup.indices, {}, &error);
        if (!built) std::abort();
        return built;
    }();
    return *mesh;
}

void BM_BuildFieldMesh(benchmark::State& state) {
    Soup soup = fieldWithBoxes();
    for (auto _ : state) {
        std::string error;
        auto mesh = NavMesh::build(soup.vertices, soup.indices, {}, &error);
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["polygons"] = static_cast<double>(fieldMesh().polygonCount());
}
BENCHMARK(BM_BuildFieldMesh)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdateHundredAgents(benchmark::State& state) {
    const NavMesh& mesh = fieldMesh();
    NavCrowd crowd(mesh);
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
BENCHMARK(BM_CrowdUpdateHundredAgents)->Unit(benchmark::kMicrosecond);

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
