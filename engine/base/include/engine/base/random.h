// The one seeded random source of the simulation. Every draw of the game goes through it, so a
// run is repeated exactly by its seed. Ranges include both ends, as the game's rules want.
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint64_t next();
    // Uniform whole number in [lo, hi], both ends included.
    int range(int lo, int hi);
    // Uniform float in [lo, hi].
    float range(float lo, float hi);
    float value01();  // [0, 1]

  private:
    std::uint64_t seed_ = 1;
    std::uint64_t state_[2] = {};
};

}  // namespace engine
