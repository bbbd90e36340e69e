// PNG reading for the loader: the size alone (a cheap check of the header) or every pixel.
#pragma once

#include <cstdint>
#include <span>

#include "engine/base/status.h"
#include "engine/mesh_asset/model_asset.h"

namespace engine {

Status readImageSize(std::span<const std::uint8_t> encoded, ModelImage& image);

}  // namespace engine
