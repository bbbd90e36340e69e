/*
 * Builds a terrain from checked samples and answers point queries on it. Height and normal queries
 * both go through gridCoordinates, which turns a world point into a cell and a position within it,
 * so the two always agree on the cell. Samples stay relative to origin.y, which is added only when
 * a world height is returned.
 */
#include "engine/terrain/terrain.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

Terrain::Terrain(int resolution, float sizeX, float sizeZ, Vec3 origin, std::vector<float> heights)
    : resolution_(resolution),
      sizeX_(sizeX),
      sizeZ_(sizeZ),
      origin_(origin),
      heights_(std::move(heights)) {
    // At least two samples per side keeps the spacing divisor, resolution - 1, above zero, and a
    // non-empty grid lets the minimum and maximum be dereferenced.
    assert(resolution_ >= 2 && heights_.size() == std::size_t(resolution_) * resolution_);
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    minSample_ = *lo;
    maxSample_ = *hi;
}

std::optional<Terrain> Terrain::fromHeights(int resolution, float sizeX, float sizeZ, Vec3 origin,
                                            std::vector<float> heights) {
    if (resolution < 2) {
        logError("terrain: resolution {} is too small (need at least 2 samples per side)",
                 resolution);
        return std::nullopt;
    }
    // Written as !(size > 0) so that NaN, which fails every comparison, is rejected too; infinity
    // passes that test and needs isfinite.
    if (!(sizeX > 0) || !(sizeZ > 0) || !std::isfinite(sizeX) || !std::isfinite(sizeZ)) {
        logError("terrain: size {} x {} must be positive and finite", sizeX, sizeZ);
        return std::nullopt;
    }
    // Widened before multiplying, since a resolution of 65536 squared would overflow a 32-bit int.
    const std::size_t expected = std::size_t(resolution) * std::size_t(resolution);
    if (heights.size() != expected) {
        logError("terrain: {} heights given but a {}x{} grid needs {}", heights.size(), resolution,
                 resolution, expected);
        return std::nullopt;
    }
    auto bad =
        std::find_if(heights.begin(), heights.end(), [](float h) { return !std::isfinite(h); });
    if (bad != heights.end()) {
        logError("terrain: height sample {} is not a finite number", bad - heights.begin());
        return std::nullopt;
    }
    return Terrain(resolution, sizeX, sizeZ, origin, std::move(heights));
}

Vec3 Terrain::samplePosition(int ix, int iz) const {
    return {origin_.x + float(ix) * spacingX(), origin_.y + sample(ix, iz),
            origin_.z + float(iz) * spacingZ()};
}

void Terrain::gridCoordinates(float x, float z, int& ix, int& iz, float& tx, float& tz) const {
    const int last = resolution_ - 1;
    // With origin.x -64, size 128 and resolution 129 the spacing is 1: x = -60.25 gives gx 3.75,
    // so ix 3 and tx 0.75. x = 100 clamps to 128, giving ix 127 and tx 1.
    float gx = std::clamp((x - origin_.x) / spacingX(), 0.0f, float(last));
    float gz = std::clamp((z - origin_.z) / spacingZ(), 0.0f, float(last));
    // The far edge belongs to the last cell, so every point has a full cell around it.
    ix = std::min(int(gx), last - 1);
    iz = std::min(int(gz), last - 1);
    tx = gx - float(ix);
    tz = gz - float(iz);
}

float Terrain::heightAt(float x, float z) const {
    int ix, iz;
    float tx, tz;
    gridCoordinates(x, z, ix, iz, tx, tz);
    float near = lerp(sample(ix, iz), sample(ix + 1, iz), tx);
    float far = lerp(sample(ix, iz + 1), sample(ix + 1, iz + 1), tx);
    return origin_.y + lerp(near, far, tz);
}

Vec3 Terrain::normalAt(float x, float z) const {
    int ix, iz;
    float tx, tz;
    gridCoordinates(x, z, ix, iz, tx, tz);
    const float h00 = sample(ix, iz), h10 = sample(ix + 1, iz);
    const float h01 = sample(ix, iz + 1), h11 = sample(ix + 1, iz + 1);
    // The x slope is the height difference along each of the cell's two x edges, blended by tz and
    // divided by the spacing; the z slope swaps the roles.
    const float slopeX = lerp(h10 - h00, h11 - h01, tz) / spacingX();
    const float slopeZ = lerp(h01 - h00, h11 - h10, tx) / spacingZ();
    // The fixed y of 1 keeps the vector pointing up and never zero in length. A slope of 1 along x
    // alone gives about (-0.71, 0.71, 0).
    return Vec3{-slopeX, 1.0f, -slopeZ}.normalized();
}

bool Terrain::contains(float x, float z) const {
    // All four edges count as inside. The height and normal queries do not call this; they clamp
    // outside points instead.
    return x >= origin_.x && x <= origin_.x + sizeX_ && z >= origin_.z && z <= origin_.z + sizeZ_;
}

}  // namespace engine
