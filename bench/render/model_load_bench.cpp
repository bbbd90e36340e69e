// What loading a scene's models adds to its first load: every model file the scene and its
// mode's templates name, read and parsed with its geometry and its embedded picture decoded,
// and every other look of those models (their pictures under models/skins/) decoded, as the
// desktop player does before it first draws them. Sending them to the graphics card is not
// counted. Navigation and the rest of the scene's load are not part of it either.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/mesh_asset/model_loader.h"

namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// The model files a scene file and its mode's templates (named `prefix`*) name.
std::set<std::string> modelsOf(const std::string& scene, const std::string& prefix) {
    const fs::path content = MENAGERIE_CONTENT;
    std::vector<fs::path> files{content / "scenes" / scene};
    for (const fs::directory_entry& entry : fs::directory_iterator(content / "templates"))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) files.push_back(entry.path());
    std::set<std::string> models;
    const std::regex name("\"(models/[^\"]+\\.glb)\"");
    for (const fs::path& file : files) {
        const std::string text = textOf(file);
        for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it)
            models.insert((*it)[1]);
    }
    return models;
}

std::vector<std::uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void loadSceneModels(benchmark::State& state, const std::string& scene, const std::string& prefix) {
    const fs::path content = MENAGERIE_CONTENT;
    const std::set<std::string> models = modelsOf(scene, prefix);
    if (models.empty()) {
        state.SkipWithError("the scene names no model file");
        return;
    }
    std::vector<fs::path> looks;
    for (const std::string& model : models) {
        const std::string stem = fs::path(model).stem().string() + "_";
        for (const fs::directory_entry& entry : fs::directory_iterator(content / "models/skins"))
            if (entry.path().filename().string().rfind(stem, 0) == 0) looks.push_back(entry.path());
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& model : models) {
            auto loaded = engine::loadModelFile((content / model).string());
            if (!loaded) {
                state.SkipWithError(loaded.message().c_str());
                return;
            }
            benchmark::DoNotOptimize(loaded->meshes.data());
            bytes += fs::file_size(content / model);
        }
        for (const fs::path& look : looks) {
            engine::ModelImage image;
            const std::vector<std::uint8_t> encoded = bytesOf(look);
            if (engine::Status s = engine::decodeImage(encoded, image); !s) {
                state.SkipWithError(s.message().c_str());
                return;
            }
            benchmark::DoNotOptimize(image.rgba.data());
            bytes += encoded.size();
        }
    }
    state.counters["models"] = double(models.size());
    state.counters["looks"] = double(looks.size());
    state.counters["kB"] = double(bytes) / 1024.0;
}

void BM_LoadHuntingWorldModels(benchmark::State& state) {
    loadSceneModels(state, "hunting_world.json", "Hunting");
}
BENCHMARK(BM_LoadHuntingWorldModels)->Unit(benchmark::kMillisecond);

void BM_LoadFamilyStoryModels(benchmark::State& state) {
    loadSceneModels(state, "family_story.json", "Family");
}
BENCHMARK(BM_LoadFamilyStoryModels)->Unit(benchmark::kMillisecond);

void BM_LoadRunnerModels(benchmark::State& state) {
    loadSceneModels(state, "runner.json", "Runner");
}
BENCHMARK(BM_LoadRunnerModels)->Unit(benchmark::kMillisecond);

}  // namespace
