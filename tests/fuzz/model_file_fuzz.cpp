// The model loader on one .glb file: any bytes give a model or one message, never a crash.
// A model that loads is also posed with each of its clips, as the player would draw it, so
// the indices the loader let through are proved safe to follow.
#include <cstdint>
#include <span>
#include <string>

#include "engine/mesh_asset/model_loader.h"
#include "engine/mesh_asset/model_pose.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto model = engine::parseModel(std::span(data, size), "fuzz.glb");
    if (!model) {
        const std::string& error = model.message();
        if (error.empty() || error.size() > 2000 || error.find('\n') != std::string::npos)
            __builtin_trap();
        return 0;
    }
    engine::ModelPose pose = engine::restPose(*model);
    for (const engine::ModelClip& clip : model->clips) {
        engine::sampleClip(clip, clip.length * 0.5f, pose);
    }
    std::vector<engine::Mat4> nodes = engine::nodeMatrices(*model, pose);
    for (const engine::ModelSkin& skin : model->skins)
        engine::jointMatrices(skin, nodes);
    for (const engine::ModelMesh& mesh : model->meshes) {
        for (const engine::ModelPrimitive& primitive : mesh.primitives) {
            for (std::uint32_t index : primitive.indices) {
                if (index >= primitive.vertices.size()) __builtin_trap();
            }
        }
    }
    return 0;
}
