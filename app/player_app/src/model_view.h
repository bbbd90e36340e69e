// The models of the 3D pass: each ModelRenderer posed from its clip blend and drawn through the
// player's model drawer, its model and coat images uploaded once. Internal to the scene drawer.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/graphics/model_renderer.h"
#include "engine/mesh_asset/model_asset.h"
#include "player/mat4.h"
#include "player/model_drawer.h"

namespace app::view {

class ModelView {
  public:
    explicit ModelView(player::ModelDrawer& drawer) : drawer_(drawer) {}

    // Poses and draws the renderer's model at `world` (the object's matrix with the renderer's
    // offset, turn and scale applied). False when there is nothing to draw, so the caller shows
    // the stand-in.
    bool draw(engine::World& world, const engine::ModelRenderer& renderer,
              const player::Mat4& placed, double now);

  private:
    struct Uploaded {
        std::shared_ptr<const engine::ModelAsset> asset;  // keeps the address ours
        player::ModelHandle handle;
    };
    player::TextureHandle coat(engine::World& world, const engine::ModelRenderer& renderer);

    player::ModelDrawer& drawer_;
    std::map<const engine::ModelAsset*, Uploaded> models_;
    std::map<std::string, player::TextureHandle> coats_;  // by image path; invalid if unreadable
};

}  // namespace app::view
