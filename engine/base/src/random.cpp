/*
 * Seeded pseudo-random numbers: reseed spreads one 64-bit seed over two state words, and the ints
 * and floats are drawn from next, so equal seeds and equal calls give equal results.
 */
#include "engine/base/random.h"

namespace engine {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    state_[0] = splitmix(x);
    state_[1] = splitmix(x);
}

// xorshift128+: fast, good enough for play, identical on every platform.
std::uint64_t Random::next() {
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

int Random::range(int lo, int hi) {
    if (hi < lo) return lo;
    // Both ends count: 1 to 6 gives a span of 6 and remainders 0 to 5.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return lo + static_cast<int>(next() % span);
}

float Random::value01() {
    // 24 bits fit a float exactly, so 1 is never reached.
    return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * value01();
}

}  // namespace engine
