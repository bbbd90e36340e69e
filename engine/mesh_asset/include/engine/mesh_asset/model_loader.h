// Reads glTF 2.0 binary models (.glb) into ModelAsset, converting glTF's right-handed frame
// (front along +z, right along -x) to the engine's left-handed one by mirroring x. Only what the
// game's models use is accepted: embedded buffers and PNG images, triangle meshes with
// POSITION, NORMAL, TEXCOORD_0, COLOR_0, JOINTS_0 and WEIGHTS_0, skins of up to 48 joints, and
// translation / rotation / scale channels with LINEAR or STEP keys. Anything else, or anything
// inconsistent (an accessor past its buffer, an index past its vertices, a node cycle), is
// refused with one message naming the file and the fault; nothing reads outside the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/base/status.h"
#include "engine/mesh_asset/model_asset.h"

namespace engine {

struct ModelLoadOptions {
    // Keep vertex arrays (bounds are worked out either way). A headless run needs none.
    bool geometry = true;
    // Decode embedded PNG images into pixels (their bytes are checked either way).
    bool decodeImages = true;
};

// Largest model file accepted, far above any the game ships.
constexpr std::size_t kMaxModelFileBytes = 32u * 1024u * 1024u;

// `name` names the file in messages.
Result<ModelAsset> parseModel(std::span<const std::uint8_t> bytes, const std::string& name,
                              ModelLoadOptions options = {});
// `name` names the file in messages (the path itself when empty).
Result<ModelAsset> loadModelFile(const std::string& path, ModelLoadOptions options = {},
                                 const std::string& name = {});

// Decodes a PNG (or other stb-readable) image to RGBA pixels.
Status decodeImage(std::span<const std::uint8_t> encoded, ModelImage& image);

}  // namespace engine
