// Terrain: a square heightfield of samples over a rectangle of the xz plane, made either from a
// seed and a few shape knobs (so content can describe a terrain as parameters and get the same
// ground every run) or from given heights. Answers height and normal queries and hands out its
// grid as triangles for rendering and navigation. Knows nothing of physics, rendering or scenes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// A round area pressed flat to the base height, e.g. where the player spawns or a house stands.
// The ground blends back to the hills over `blend` world units beyond the radius.
struct FlatArea {
    float x = 0, z = 0;
    float radius = 4;
    float blend = 4;
};

struct TerrainDesc {
    std::uint64_t seed = 1;
    int resolution = 129;            // samples per side, at least 2
    float sizeX = 128, sizeZ = 128;  // world extent along x and z
    Vec3 origin{-64, 0, -64};        // minimum x/z corner; origin.y lifts the whole ground
    float baseHeight = 0;            // height of flat ground and the hills' midline
    float hillAmplitude = 4;         // largest rise or dip from the base height
    float hillScale = 32;            // world width of the broadest hills
    int octaves = 4;                 // layers of finer detail on top of the broad hills
    float roughness = 0.45f;         // how much each finer layer keeps of the one before
    std::vector<FlatArea> flatAreas;
};

class Terrain {
  public:
    // Same description, same heights, on every run and machine we ship on. Out-of-range knobs
    // are clamped to the nearest usable value with a logged warning naming the knob.
    static Terrain generate(const TerrainDesc& desc);
    // `heights` holds resolution * resolution samples, rows along z, columns along x. Returns
    // nothing (and logs why) when the numbers do not describe a usable grid.
    static std::optional<Terrain> fromHeights(int resolution, float sizeX, float sizeZ, Vec3 origin,
                                              std::vector<float> heights);

    int resolution() const { return resolution_; }
    float sizeX() const { return sizeX_; }
    float sizeZ() const { return sizeZ_; }
    Vec3 origin() const { return origin_; }
    float spacingX() const { return sizeX_ / float(resolution_ - 1); }
    float spacingZ() const { return sizeZ_ / float(resolution_ - 1); }
    // Samples as stored, relative to origin.y; index = z * resolution + x.
    const std::vector<float>& heights() const { return heights_; }
    float sample(int ix, int iz) const { return heights_[std::size_t(iz) * resolution_ + ix]; }
    // World position of a grid sample.
    Vec3 samplePosition(int ix, int iz) const;
    // Lowest and highest sample, relative to origin.y.
    float minSample() const { return minSample_; }
    float maxSample() const { return maxSample_; }

    // World height, bilinear between the four surrounding samples; points outside the grid
    // take the height of the nearest edge.
    float heightAt(float x, float z) const;
    // Upward unit normal of the same bilinear surface.
    Vec3 normalAt(float x, float z) const;
    bool contains(float x, float z) const;

    // The grid as an indexed triangle list with counter-clockwise winding seen from above,
    // using every `step`-th sample (the last row and column are always kept). Both vectors are
    // replaced.
    void toTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices, int step = 1) const;

  private:
    Terrain(int resolution, float sizeX, float sizeZ, Vec3 origin, std::vector<float> heights);
    // Grid coordinates (fractional sample index) of a world point, clamped to the grid.
    void gridCoordinates(float x, float z, int& ix, int& iz, float& tx, float& tz) const;

    int resolution_ = 2;
    float sizeX_ = 1, sizeZ_ = 1;
    Vec3 origin_;
    std::vector<float> heights_;
    float minSample_ = 0, maxSample_ = 0;
};

}  // namespace engine
