// FNV-1a, 64 bit: the cache key of build inputs and the checksum of stored meshes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

class Fnv1a {
  public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    void number(float v) {
        if (v == 0.0f) v = 0.0f;  // -0 and +0 build the same mesh
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    void number(std::int64_t v) { bytes(&v, sizeof v); }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
