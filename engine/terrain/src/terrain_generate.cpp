// Heightmap generation: layered value noise on a hashed integer lattice. Only integer hashing and
// plain float arithmetic are used, so the same description gives the same ground on every run.
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/terrain/terrain.h"

namespace engine {

namespace {

std::uint64_t mix(std::uint64_t v) {
    v += 0x9E3779B97F4A7C15ull;
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    return v ^ (v >> 31);
}

// Value in [-1, 1] fixed to one lattice point of one layer.
float latticeValue(std::uint64_t seed, int layer, std::int64_t ix, std::int64_t iz) {
    std::uint64_t h = mix(seed ^ mix(std::uint64_t(layer) + 0x51ull));
    h = mix(h ^ std::uint64_t(ix));
    h = mix(h ^ (std::uint64_t(iz) * 0x2545F4914F6CDD1Dull));
    return float(h >> 40) / float(1ull << 23) - 1.0f;
}

float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

float valueNoise(std::uint64_t seed, int layer, float x, float z) {
    const float fx = std::floor(x), fz = std::floor(z);
    const auto ix = std::int64_t(fx), iz = std::int64_t(fz);
    const float tx = smooth(x - fx), tz = smooth(z - fz);
    const float near =
        lerp(latticeValue(seed, layer, ix, iz), latticeValue(seed, layer, ix + 1, iz), tx);
    const float far =
        lerp(latticeValue(seed, layer, ix, iz + 1), latticeValue(seed, layer, ix + 1, iz + 1), tx);
    return lerp(near, far, tz);
}

// Layered noise scaled so its extremes stay within [-1, 1].
float layeredNoise(const TerrainDesc& desc, float x, float z) {
    float sum = 0, weight = 1, totalWeight = 0, frequency = 1.0f / desc.hillScale;
    for (int layer = 0; layer < desc.octaves; ++layer) {
        sum += weight * valueNoise(desc.seed, layer, x * frequency, z * frequency);
        totalWeight += weight;
        weight *= desc.roughness;
        frequency *= 2.0f;
    }
    return totalWeight > 0 ? sum / totalWeight : 0.0f;
}

// How much of the hills survive at a point: 0 inside a flat area, 1 clear of all of them.
float hillWeight(const std::vector<FlatArea>& areas, float x, float z) {
    float weight = 1;
    for (const FlatArea& area : areas) {
        const float d = std::sqrt((x - area.x) * (x - area.x) + (z - area.z) * (z - area.z));
        float w = area.blend > 0 ? clamp01((d - area.radius) / area.blend)
                                 : (d > area.radius ? 1.f : 0.f);
        weight = std::min(weight, smooth(w));
    }
    return weight;
}

template <class T>
T clampKnob(const char* name, T value, T lo, T hi) {
    if (value >= lo && value <= hi) return value;
    T clamped = std::isnan(double(value)) ? lo : std::clamp(value, lo, hi);
    logWarning("terrain: {} = {} is out of range [{}, {}], using {}", name, value, lo, hi, clamped);
    return clamped;
}

TerrainDesc sanitized(TerrainDesc d) {
    d.resolution = clampKnob("resolution", d.resolution, 2, 4097);
    d.sizeX = clampKnob("sizeX", d.sizeX, 0.01f, 1.0e6f);
    d.sizeZ = clampKnob("sizeZ", d.sizeZ, 0.01f, 1.0e6f);
    d.hillAmplitude = clampKnob("hillAmplitude", d.hillAmplitude, 0.0f, 1.0e5f);
    d.hillScale = clampKnob("hillScale", d.hillScale, 0.01f, 1.0e6f);
    d.octaves = clampKnob("octaves", d.octaves, 1, 12);
    d.roughness = clampKnob("roughness", d.roughness, 0.0f, 1.0f);
    if (!std::isfinite(d.baseHeight))
        d.baseHeight = clampKnob("baseHeight", d.baseHeight, 0.f, 0.f);
    return d;
}

}  // namespace

Terrain Terrain::generate(const TerrainDesc& input) {
    const TerrainDesc desc = sanitized(input);
    const int n = desc.resolution;
    const float dx = desc.sizeX / float(n - 1), dz = desc.sizeZ / float(n - 1);
    std::vector<float> heights(std::size_t(n) * n);
    for (int iz = 0; iz < n; ++iz) {
        for (int ix = 0; ix < n; ++ix) {
            // Noise is sampled in world units, so moving the origin slides the window, not the
            // hills.
            const float x = desc.origin.x + float(ix) * dx, z = desc.origin.z + float(iz) * dz;
            const float hills = desc.hillAmplitude * layeredNoise(desc, x, z);
            heights[std::size_t(iz) * n + ix] =
                desc.baseHeight + hills * hillWeight(desc.flatAreas, x, z);
        }
    }
    return Terrain(n, desc.sizeX, desc.sizeZ, desc.origin, std::move(heights));
}

}  // namespace engine
