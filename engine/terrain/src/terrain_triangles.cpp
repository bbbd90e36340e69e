#include <cassert>

#include "engine/terrain/terrain.h"

namespace engine {

namespace {

// Sample indices used along one side: 0, step, 2*step, ... and always the last one.
std::vector<int> keptSamples(int resolution, int step) {
    std::vector<int> kept;
    for (int i = 0; i < resolution - 1; i += step)
        kept.push_back(i);
    kept.push_back(resolution - 1);
    return kept;
}

}  // namespace

void Terrain::toTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices, int step) const {
    assert(step >= 1);
    if (step < 1) step = 1;
    const std::vector<int> kept = keptSamples(resolution_, step);
    const int side = int(kept.size());

    vertices.clear();
    indices.clear();
    vertices.reserve(std::size_t(side) * side);
    indices.reserve(std::size_t(side - 1) * (side - 1) * 6);
    for (int iz : kept)
        for (int ix : kept)
            vertices.push_back(samplePosition(ix, iz));

    // Each cell is split along the diagonal from (x+1, z) to (x, z+1), the same split the
    // physics heightfield uses, so what is drawn and walked on matches what collides.
    for (int row = 0; row + 1 < side; ++row) {
        for (int col = 0; col + 1 < side; ++col) {
            const int a = row * side + col;  // (x, z)
            const int b = a + 1;             // (x+1, z)
            const int c = a + side;          // (x, z+1)
            const int d = c + 1;             // (x+1, z+1)
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
}

}  // namespace engine
