// PNG encoding with stb_image_write; this file holds its implementation.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "gl.h"

#include <fmt/format.h>
#include <cstring>

#include "player/screenshot.h"

namespace player {

// Expects tightly packed rows of four bytes per pixel. A buffer larger than the image is accepted
// and its tail ignored; a smaller one is refused before the encoder can read past its end.
Status writePng(const std::string& path, int width, int height,
                const std::vector<std::uint8_t>& rgba, bool flipRows) {
    if (width <= 0 || height <= 0) {
        return Status::failure(fmt::format("cannot save a {}x{} image", width, height));
    }
    std::size_t rowBytes = std::size_t(width) * 4;
    if (rgba.size() < rowBytes * std::size_t(height)) {
        return Status::failure("pixel buffer is smaller than the image");
    }
    std::vector<std::uint8_t> rows;
    const std::uint8_t* data = rgba.data();
    if (flipRows) {
        rows.resize(rowBytes * std::size_t(height));
        for (int y = 0; y < height; ++y) {
            // Row y comes from row height - 1 - y, so with three rows the output order is 2, 1, 0.
            // The caller's buffer stays untouched.
            std::memcpy(rows.data() + std::size_t(y) * rowBytes,
                        rgba.data() + std::size_t(height - 1 - y) * rowBytes, rowBytes);
        }
        data = rows.data();
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, data, int(rowBytes))) {
        return Status::failure("could not write screenshot " + path);
    }
    return Status::success();
}

// Reads from the framebuffer of the current context, so call it after drawing and before the
// buffers are swapped, when the back buffer's content becomes undefined. The result is opaque with
// the top row first.
std::vector<std::uint8_t> readFramebuffer(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The window has no use for alpha; keep the picture opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    // GL rows run bottom-up.
    std::size_t rowBytes = std::size_t(width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in. With a height of 5 it exchanges 0 with 4 and 1 with 3, and
    // the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + std::size_t(y) * rowBytes;
        std::uint8_t* b = pixels.data() + std::size_t(height - 1 - y) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    return pixels;
}

Status screenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return Status::failure("nothing drawn to take a screenshot of");
    // No flip here, since readFramebuffer() has already put the top row first.
    return writePng(path, width, height, readFramebuffer(width, height), false);
}

}  // namespace player
