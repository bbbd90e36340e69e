// Walkable soups for the navigation tests: a flat square of ground with solid boxes on it.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh.h"

namespace engine::nav_test {

struct Box {
    Vec3 min, max;
    bool containsFootprint(Vec3 p) const {
        return p.x > min.x && p.x < max.x && p.z > min.z && p.z < max.z;
    }
};

struct Soup {
    std::vector<Vec3> vertices;
    std::vector<int> indices;

    // Corners in the order that gives a horizontal face an upward normal (Recast reads the
    // winding to tell floors from ceilings).
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    void ground(float halfSize, float y = 0.0f) {
        float h = halfSize;
        quad({-h, y, -h}, {-h, y, h}, {h, y, h}, {h, y, -h});
    }
    void box(const Box& b) {
        Vec3 lo = b.min, hi = b.max;
        quad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});
        quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z});
        quad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z});
        quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});
        quad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z});
        quad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
    }
};

inline float horizontalDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A wall-like box across the middle of the 50 x 50 ground, too tall to climb.
inline const Box kWall{{-2.0f, 0.0f, -8.0f}, {2.0f, 3.0f, 8.0f}};

inline Soup groundWithWall() {
    Soup soup;
    soup.ground(25.0f);
    soup.box(kWall);
    return soup;
}

inline std::unique_ptr<NavMesh> buildOrFail(const Soup& soup,
                                            const NavBuildSettings& settings = {}) {
    std::string error;
    auto mesh = NavMesh::build(soup.vertices, soup.indices, settings, &error);
    EXPECT_NE(mesh, nullptr) << error;
    return mesh;
}

// The mesh every query test shares; building it once keeps the suite quick.
inline const NavMesh& sharedGroundWithWall() {
    static std::unique_ptr<NavMesh> mesh = buildOrFail(groundWithWall());
    return *mesh;
}

}  // namespace engine::nav_test
