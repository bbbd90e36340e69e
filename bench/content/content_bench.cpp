// Loading an object tree costs about the same per object however deep the tree is: the same
// number of objects as flat roots, as chains 16 deep, and as chains at the depth limit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content_library.h"

namespace {

constexpr int kObjects = 16384;

std::string chain(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "n", "position": [0, 1, 0], "children": [)";
        close += "]}";
    }
    return open + close;
}

void LoadTreeOfDepth(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    char pattern[] = "/tmp/menagerie-bench-XXXXXX";
    std::filesystem::path root = mkdtemp(pattern);
    std::filesystem::create_directories(root / "scenes");
    {
        std::ofstream out(root / "scenes/tree.json");
        out << R"({"objects": [)";
        const std::string one = chain(depth);
        for (int i = 0; i < kObjects / depth; ++i)
            out << (i ? "," : "") << one;
        out << "]}";
    }
    engine::World world;
    auto& library = world.addService(std::make_unique<engine::ContentLibrary>(root));
    for (auto _ : state) {
        engine::ContentLoad r = library.loadSceneObjects(world, "scenes/tree.json", true);
        if (!r.status.ok()) state.SkipWithError(r.status.message().c_str());
    }
    state.SetItemsProcessed(state.iterations() * (kObjects / depth) * depth);
    std::filesystem::remove_all(root);
}
BENCHMARK(LoadTreeOfDepth)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
