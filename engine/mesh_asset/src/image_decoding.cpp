#include "image_decoding.h"

#include <cstring>
#include <limits>

#include "engine/mesh_asset/model_loader.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

// Far above any texture a phone should hold; refused before a byte is decoded.
constexpr int kMaxImageSide = 4096;

// Every chunk of the PNG lies inside the bytes given: the decoder would otherwise reserve
// whatever length a damaged chunk header claims before finding the data is not there.
bool chunksFit(std::span<const std::uint8_t> png) {
    constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return false;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        std::uint64_t length = (std::uint64_t(png[at]) << 24) | (std::uint64_t(png[at + 1]) << 16) |
                               (std::uint64_t(png[at + 2]) << 8) | std::uint64_t(png[at + 3]);
        if (length > png.size() - at - 12) return false;
        if (std::memcmp(png.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + std::size_t(length);
    }
    return false;
}

Status checkSize(std::span<const std::uint8_t> encoded, int& width, int& height) {
    if (encoded.empty() || encoded.size() > std::size_t(std::numeric_limits<int>::max())) {
        return Status::failure("the image is empty");
    }
    if (!chunksFit(encoded)) return Status::failure("the image is not a readable PNG");
    int channels = 0;
    if (!stbi_info_from_memory(encoded.data(), int(encoded.size()), &width, &height, &channels)) {
        return Status::failure("the image is not a readable PNG");
    }
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        return Status::failure("the image is larger than a texture may be");
    }
    return Status::success();
}

}  // namespace

Status readImageSize(std::span<const std::uint8_t> encoded, ModelImage& image) {
    return checkSize(encoded, image.width, image.height);
}

Status decodeImage(std::span<const std::uint8_t> encoded, ModelImage& image) {
    int width = 0, height = 0;
    if (Status s = checkSize(encoded, width, height); !s) return s;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(encoded.data(), int(encoded.size()), &width, &height, &channels, 4);
    if (!pixels) return Status::failure("the image is not a readable PNG");
    image.width = width;
    image.height = height;
    image.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    stbi_image_free(pixels);
    return Status::success();
}

}  // namespace engine
