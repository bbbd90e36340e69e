// The player's cameras and model transforms use the engine's 4x4 matrix.
#pragma once

#include "engine/base/mat4.h"

namespace player {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;

}  // namespace player
