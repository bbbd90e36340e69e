// Drawing models read from model files: their meshes uploaded once, skinned on the GPU (one
// matrix a joint, up to four weights a vertex) or placed by their node, coloured by material,
// vertex colour and texture, lit by one directional light over a soft ambient and faded into
// distance fog. The shaders are written once for desktop GL 3.3 and GL ES 3.0 / WebGL2. Owns
// its program, buffers and textures; needs a current GL context. Knows nothing of scenes: the
// caller poses the model (engine/mesh_asset) and passes the matrices.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/mesh_asset/model_asset.h"
#include "player/mat4.h"
#include "player/status.h"

namespace player {

struct ModelHandle {
    std::uint32_t id = 0;  // 0 = none
    bool valid() const { return id != 0; }
};

struct TextureHandle {
    std::uint32_t id = 0;  // 0 = none
    bool valid() const { return id != 0; }
};

class ModelDrawer {
  public:
    ModelDrawer();
    ~ModelDrawer();
    ModelDrawer(const ModelDrawer&) = delete;
    ModelDrawer& operator=(const ModelDrawer&) = delete;

    Status init();

    // Meshes and embedded images on the GPU; invalid when the model has no vertices to draw
    // (a model read without them, or an empty one).
    ModelHandle upload(const engine::ModelAsset& model);
    void release(ModelHandle model);
    // An image (say a coat) to draw a model with in place of its own texture.
    TextureHandle uploadTexture(const engine::ModelImage& image);
    void releaseTexture(TextureHandle texture);

    void setCamera(const Mat4& view, const Mat4& projection);
    void setLight(engine::Vec3 direction, engine::Color lightColor, float ambient);
    void setFog(engine::Color color, float startDistance, float endDistance);

    // `nodes` are the model-space matrices of the posed nodes (engine::nodeMatrices), `world`
    // places the model. The caller's projection mirrors x (the engine's frame is left-handed),
    // so the triangles reach the screen clockwise and are culled as such.
    void draw(ModelHandle model, const engine::ModelAsset& asset, const Mat4& world,
              const std::vector<Mat4>& nodes, TextureHandle textureOverride = {});

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace player
