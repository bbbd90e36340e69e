#include "model_view.h"

#include <fstream>
#include <iterator>

#include "engine/base/log.h"
#include "engine/graphics/graphics.h"
#include "engine/mesh_asset/model_loader.h"
#include "engine/mesh_asset/model_pose.h"

namespace app::view {

bool ModelView::draw(engine::World& world, const engine::ModelRenderer& renderer,
                     const player::Mat4& placed, double now) {
    std::shared_ptr<const engine::ModelAsset> asset = renderer.sharedAsset();
    if (!asset) return false;
    auto it = models_.find(asset.get());
    if (it == models_.end()) {
        it = models_.emplace(asset.get(), Uploaded{asset, drawer_.upload(*asset)}).first;
        if (!it->second.handle.valid()) {
            engine::logError("{}: nothing in it can be drawn; a stand-in shows in its place",
                             asset->name);
        }
    }
    if (!it->second.handle.valid()) return false;

    // The pose: the clip now playing, blended from the one fading out.
    engine::ClipBlend blend = renderer.blendAt(now);
    engine::ModelPose pose = engine::restPose(*asset);
    if (blend.clip) engine::sampleClip(*blend.clip, blend.time, pose);
    if (blend.previous) {
        engine::ModelPose from = engine::restPose(*asset);
        engine::sampleClip(*blend.previous, blend.previousTime, from);
        engine::blendPoses(from, pose, blend.weight);
        pose = std::move(from);
    }
    drawer_.draw(it->second.handle, *asset, placed, engine::nodeMatrices(*asset, pose),
                 coat(world, renderer));
    return true;
}

player::TextureHandle ModelView::coat(engine::World& world, const engine::ModelRenderer& renderer) {
    const engine::Material* material = renderer.material.get();
    const engine::Texture* texture = material ? material->mainTexture().get() : nullptr;
    if (!texture || texture->image.empty()) return {};
    auto it = coats_.find(texture->image);
    if (it != coats_.end()) return it->second;
    player::TextureHandle handle;
    auto* library = world.service<engine::ModelLibrary>();
    std::filesystem::path file =
        (library ? library->contentRoot() : std::filesystem::path("content")) / texture->image;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    engine::ModelImage image;
    if (engine::Status s = engine::decodeImage(bytes, image); !s) {
        engine::logError("texture image {}: {}; the model keeps its own look", texture->image,
                         s.message());
    } else {
        handle = drawer_.uploadTexture(image);
    }
    coats_.emplace(texture->image, handle);
    return handle;
}

}  // namespace app::view
