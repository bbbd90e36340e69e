// Walkable soups for the navigation tests: a flat square of ground with solid boxes on it.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh.h"
#include "support/nav_soup.h"

namespace engine::nav_test {

struct Box {
    Vec3 min, max;
    bool containsFootprint(Vec3 p) const {
        return p.x > min.x && p.x < max.x && p.z > min.z && p.z < max.z;
    }
};

// The shared soup, with the tests' boxes.
struct Soup : menagerie::testing::NavSoup {
    using NavSoup::box;
    void box(const Box& b) { box(b.min, b.max); }
};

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
    auto mesh = NavMesh::build(soup.vertices, soup.indices, settings);
    EXPECT_TRUE(mesh) << mesh.message();
    return mesh ? std::move(*mesh) : nullptr;
}

// The mesh every query test shares; building it once keeps the suite quick.
inline const NavMesh& sharedGroundWithWall() {
    static std::unique_ptr<NavMesh> mesh = buildOrFail(groundWithWall());
    return *mesh;
}

}  // namespace engine::nav_test
