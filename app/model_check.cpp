#include "model_check.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "engine/mesh_asset/model_loader.h"

namespace app {

ModelReport describeModel(const std::filesystem::path& file) {
    auto model = engine::loadModelFile(file.string());
    if (!model) return {"", model.message()};
    std::size_t vertices = 0, triangles = 0;
    for (const engine::ModelMesh& mesh : model->meshes) {
        for (const engine::ModelPrimitive& primitive : mesh.primitives) {
            vertices += primitive.vertices.size();
            triangles += primitive.indices.size() / 3;
        }
    }
    const engine::ModelBounds& b = model->bounds;
    engine::Vec3 size = b.size();
    std::string text = fmt::format(
        "model {}: {} meshes, {} vertices, {} triangles, {} materials, {} images\n", file.string(),
        model->meshes.size(), vertices, triangles, model->materials.size(), model->images.size());
    text += fmt::format(
        "  size {:.2f} x {:.2f} x {:.2f} m (x by y by z), from ({:.2f}, {:.2f}, "
        "{:.2f}) to ({:.2f}, {:.2f}, {:.2f})\n",
        size.x, size.y, size.z, b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z);
    for (std::size_t i = 0; i < model->skins.size(); ++i) {
        text += fmt::format("  skin {}: {} joints\n", i, model->skins[i].joints.size());
    }
    for (const engine::ModelImage& image : model->images) {
        text += fmt::format("  image {} x {}\n", image.width, image.height);
    }
    for (const engine::ModelClip& clip : model->clips) {
        text += fmt::format("  clip \"{}\" {:.3f} s, {} channels\n", clip.name, clip.length,
                            clip.channels.size());
    }
    // Models stand on their origin, centred on x and z; say so where one does not.
    if (std::fabs(b.min.y) > 0.05f) {
        text += fmt::format("  note: the lowest point is at y = {:.2f}; models stand on y = 0\n",
                            b.min.y);
    }
    float offX = (b.min.x + b.max.x) * 0.5f, offZ = (b.min.z + b.max.z) * 0.5f;
    if (std::fabs(offX) > 0.1f * size.x + 0.02f || std::fabs(offZ) > 0.1f * size.z + 0.02f) {
        text += fmt::format(
            "  note: the middle is at x = {:.2f}, z = {:.2f}; models are centred "
            "on the origin\n",
            offX, offZ);
    }
    return {text, ""};
}

int checkModel(const std::filesystem::path& file) {
    ModelReport report = describeModel(file);
    if (!report.fault.empty()) {
        std::fprintf(stderr, "menagerie: %s\n", report.fault.c_str());
        return 1;
    }
    std::fputs(report.text.c_str(), stdout);
    return 0;
}

}  // namespace app
