// Triangle soups for navigation meshes, as the navigation tests and benches build them: ground
// quads and solid boxes.
#pragma once

#include <vector>

#include "engine/base/math.h"

namespace menagerie::testing {

struct NavSoup {
    std::vector<engine::Vec3> vertices;
    std::vector<int> indices;

    // Corners in the order that gives a horizontal face an upward normal (Recast reads the
    // winding to tell floors from ceilings).
    void quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d) {
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // A square of ground around the origin.
    void ground(float halfSize, float y = 0.0f) {
        float h = halfSize;
        quad({-h, y, -h}, {-h, y, h}, {h, y, h}, {h, y, -h});
    }
    // Ground as a grid of `cell`-sized quads, as terrain arrives.
    void groundGrid(float halfSize, float cell, float y = 0.0f) {
        for (float x = -halfSize; x < halfSize; x += cell)
            for (float z = -halfSize; z < halfSize; z += cell)
                quad({x, y, z}, {x, y, z + cell}, {x + cell, y, z + cell}, {x + cell, y, z});
    }
    // A closed box between two corners.
    void box(engine::Vec3 lo, engine::Vec3 hi) {
        quad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});
        quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z});
        quad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z});
        quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});
        quad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z});
        quad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
    }
};

}  // namespace menagerie::testing
