// Saving frames as PNG files: read back the current GL framebuffer, or write any RGBA pixel
// buffer. Owns no GL state; failures (unwritable path, empty frame) come back as a Status.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/status.h"

namespace player {

// The bottom-left width x height pixels of the bound framebuffer as opaque RGBA, top row first.
std::vector<std::uint8_t> readFramebuffer(int width, int height);

// Reads the bottom-left width x height pixels of the bound framebuffer (the frame drawn so far,
// before swap) and writes them top row first.
Status screenshot(const std::string& path, int width, int height);

// Writes 8-bit RGBA pixels; with flipRows the last row of `rgba` becomes the top of the image
// (GL reads rows bottom-up).
Status writePng(const std::string& path, int width, int height,
                const std::vector<std::uint8_t>& rgba, bool flipRows);

}  // namespace player
