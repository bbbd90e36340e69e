// Our own CPU work for drawing skinned animals, without the graphics driver: each model's clip
// blend sampled, cross-faded, its nodes placed and its joint matrices made, as the player does
// once a drawn frame. The model is built here the size of a game animal (a 30-joint skeleton,
// every joint turning in both clips), fifty of them mid cross-fade, the costliest case; and the
// same for fifty of the hunting world's own animals (deer, boars, wolves and raptors, read from
// the content) cross-fading from walk to run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/mesh_asset/model_loader.h"
#include "engine/mesh_asset/model_pose.h"

namespace {

using namespace engine;

constexpr int kJoints = 30;
constexpr int kAnimals = 50;

ModelClip swingClip(const char* name, float length, float amplitude) {
    ModelClip clip;
    clip.name = name;
    clip.length = length;
    for (int j = 0; j < kJoints; ++j) {
        ClipChannel channel;
        channel.node = j;
        channel.path = ChannelPath::Rotation;
        for (int k = 0; k <= 12; ++k) {
            float t = length * float(k) / 12.0f;
            channel.times.push_back(t);
            Quat q = Quat::angleAxis(amplitude * std::sin(float(k) + float(j)), Vec3::right());
            channel.values.insert(channel.values.end(), {q.x, q.y, q.z, q.w});
        }
        clip.channels.push_back(std::move(channel));
    }
    return clip;
}

ModelAsset animal() {
    ModelAsset model;
    for (int j = 0; j < kJoints; ++j) {
        ModelNode node;
        node.parent = j == 0 ? -1 : (j < 6 ? 0 : j - 5);  // five limbs of five bones
        node.rest.translation = {0, 0.1f, 0.05f};
        model.nodes.push_back(node);
        if (node.parent >= 0) model.nodes[std::size_t(node.parent)].children.push_back(j);
    }
    model.roots = {0};
    ModelSkin skin;
    for (int j = 0; j < kJoints; ++j) {
        skin.joints.push_back(j);
        skin.inverseBind.push_back(Mat4::identity());
    }
    model.skins.push_back(std::move(skin));
    model.clips.push_back(swingClip("walk", 1.0f, 25));
    model.clips.push_back(swingClip("run", 0.6f, 40));
    return model;
}

void BM_PoseFiftySkinnedAnimals(benchmark::State& state) {
    const ModelAsset model = animal();
    float time = 0;
    for (auto _ : state) {
        time += 1.0f / 60.0f;
        for (int a = 0; a < kAnimals; ++a) {
            float t = time + 0.1f * float(a);
            ModelPose pose = restPose(model);
            sampleClip(model.clips[1], clipTime(model.clips[1], t, true), pose);
            ModelPose from = restPose(model);
            sampleClip(model.clips[0], clipTime(model.clips[0], t, true), from);
            blendPoses(from, pose, 0.5f);
            std::vector<Mat4> joints = jointMatrices(model.skins[0], nodeMatrices(model, from));
            benchmark::DoNotOptimize(joints.data());
        }
    }
}
BENCHMARK(BM_PoseFiftySkinnedAnimals)->Unit(benchmark::kMicrosecond);

const ModelClip* clipNamed(const ModelAsset& model, const char* name) {
    for (const ModelClip& clip : model.clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

void BM_PoseFiftyHuntingAnimals(benchmark::State& state) {
    std::vector<ModelAsset> kinds;
    for (const char* name : {"deer", "boar", "wolf", "raptor"}) {
        auto loaded = loadModelFile(std::string(MENAGERIE_CONTENT) + "/models/" + name + ".glb",
                                    {.geometry = false, .decodeImages = false});
        if (!loaded) {
            state.SkipWithError(loaded.message().c_str());
            return;
        }
        if (loaded->skins.empty() || !clipNamed(*loaded, "walk") || !clipNamed(*loaded, "run")) {
            state.SkipWithError((std::string(name) + " has no skin or no walk and run").c_str());
            return;
        }
        kinds.push_back(std::move(*loaded));
    }
    float time = 0;
    for (auto _ : state) {
        time += 1.0f / 60.0f;
        for (int a = 0; a < kAnimals; ++a) {
            const ModelAsset& model = kinds[std::size_t(a) % kinds.size()];
            const ModelClip& walk = *clipNamed(model, "walk");
            const ModelClip& run = *clipNamed(model, "run");
            float t = time + 0.1f * float(a);
            ModelPose pose = restPose(model);
            sampleClip(run, clipTime(run, t, true), pose);
            ModelPose from = restPose(model);
            sampleClip(walk, clipTime(walk, t, true), from);
            blendPoses(from, pose, 0.5f);
            std::vector<Mat4> joints = jointMatrices(model.skins[0], nodeMatrices(model, from));
            benchmark::DoNotOptimize(joints.data());
        }
    }
}
BENCHMARK(BM_PoseFiftyHuntingAnimals)->Unit(benchmark::kMicrosecond);

}  // namespace
