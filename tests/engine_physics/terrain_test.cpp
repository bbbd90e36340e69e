#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/terrain/terrain.h"

using namespace engine;

namespace {

// 3x3 samples over 2x2 world units, corner at (10, 5, 20): spacing 1, heights relative to y=5.
Terrain knownGrid() {
    auto t = Terrain::fromHeights(3, 2, 2, Vec3{10, 5, 20},
                                  {0, 1, 2,    // z = 20
                                   2, 3, 4,    // z = 21
                                   4, 4, 4});  // z = 22
    EXPECT_TRUE(t.has_value());
    return *t;
}

}  // namespace

TEST(Terrain, HeightAtInterpolatesBilinearlyAndClampsOutsideTheGrid) {
    const Terrain t = knownGrid();
    struct Case {
        float x, z, expected;
    } cases[] = {
        {10, 20, 5},            // corner sample
        {11, 21, 8},            // inner sample
        {10.5f, 20, 5.5f},      // along an edge
        {10.5f, 20.5f, 6.5f},   // cell centre: mean of 0, 1, 2, 3
        {11.5f, 21.5f, 8.75f},  // mean of 3, 4, 4, 4
        {12, 22, 9},            // far corner
        {5, 20, 5},             // left of the grid: clamped to the x = 10 edge
        {100, 100, 9},          // beyond the far corner
        {10.25f, 15, 5.25f},    // in front of the grid: clamped to z = 20
    };
    for (const Case& c : cases)
        EXPECT_NEAR(t.heightAt(c.x, c.z), c.expected, 1e-5f) << "at " << c.x << ", " << c.z;
}

TEST(Terrain, NormalAtFollowsTheSlope) {
    // Heights rise 0.5 per unit of x and not at all along z.
    std::vector<float> heights;
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x)
            heights.push_back(0.5f * float(x));
    auto t = Terrain::fromHeights(4, 3, 3, Vec3{}, heights);
    ASSERT_TRUE(t);
    const Vec3 expected = Vec3{-0.5f, 1, 0}.normalized();
    for (Vec3 p : {Vec3{0.2f, 0, 0.7f}, Vec3{1.5f, 0, 2.9f}, Vec3{3, 0, 3}}) {
        Vec3 n = t->normalAt(p.x, p.z);
        EXPECT_NEAR(n.x, expected.x, 1e-5f);
        EXPECT_NEAR(n.y, expected.y, 1e-5f);
        EXPECT_NEAR(n.z, expected.z, 1e-5f);
    }
    EXPECT_TRUE(t->contains(3, 0));
    EXPECT_FALSE(t->contains(3.01f, 0));
    EXPECT_FALSE(t->contains(1, -0.01f));
}

TEST(Terrain, FromHeightsRejectsGridsThatDoNotAddUp) {
    log().clearRecent();
    EXPECT_FALSE(Terrain::fromHeights(3, 2, 2, Vec3{}, std::vector<float>(8, 0)));
    EXPECT_TRUE(log().contains("8 heights given but a 3x3 grid needs 9"));
    EXPECT_FALSE(Terrain::fromHeights(1, 2, 2, Vec3{}, {0}));
    EXPECT_FALSE(Terrain::fromHeights(2, 0, 2, Vec3{}, {0, 0, 0, 0}));
    EXPECT_FALSE(Terrain::fromHeights(2, 2, 2, Vec3{}, {0, 0, std::nanf(""), 0}));
    EXPECT_TRUE(log().contains("height sample 2 is not a finite number"));
}

TEST(Terrain, GenerateGivesTheSameGroundForTheSameSeed) {
    TerrainDesc desc;
    desc.seed = 42;
    desc.resolution = 65;
    desc.hillAmplitude = 5;
    const Terrain a = Terrain::generate(desc);
    const Terrain b = Terrain::generate(desc);
    EXPECT_EQ(a.heights(), b.heights());

    desc.seed = 43;
    const Terrain other = Terrain::generate(desc);
    EXPECT_NE(a.heights(), other.heights());

    // Hills actually rise and fall, within the amplitude around the base height.
    EXPECT_LT(a.minSample(), -0.5f);
    EXPECT_GT(a.maxSample(), 0.5f);
    EXPECT_GE(a.minSample(), -5.0f);
    EXPECT_LE(a.maxSample(), 5.0f);
}

TEST(Terrain, GenerateFlattensAroundFlatAreas) {
    TerrainDesc desc;
    desc.seed = 7;
    desc.baseHeight = 2;
    desc.hillAmplitude = 6;
    desc.flatAreas = {{10, -20, 5, 3}};
    const Terrain t = Terrain::generate(desc);
    for (Vec3 p : {Vec3{10, 0, -20}, Vec3{14.9f, 0, -20}, Vec3{10, 0, -24.9f}})
        EXPECT_NEAR(t.heightAt(p.x, p.z), 2.0f, 1e-4f);
    // Outside the area and its blend the hills are back.
    float largestRise = 0;
    for (float x = -60; x < 60; x += 3)
        largestRise = std::max(largestRise, std::fabs(t.heightAt(x, 40) - 2));
    EXPECT_GT(largestRise, 0.5f);
}

TEST(Terrain, GenerateClampsUnusableKnobsAndSaysSo) {
    log().clearRecent();
    TerrainDesc desc;
    desc.resolution = 1;
    desc.hillScale = 0;
    const Terrain t = Terrain::generate(desc);
    EXPECT_EQ(t.resolution(), 2);
    EXPECT_TRUE(log().contains("resolution = 1 is out of range"));
    EXPECT_TRUE(log().contains("hillScale = 0 is out of range"));
}

TEST(Terrain, ToTrianglesCoversTheGridAtEveryStep) {
    struct Case {
        int resolution, step;
        std::size_t vertices, indices;
    } cases[] = {
        {5, 1, 25, 16 * 6},
        {5, 2, 9, 4 * 6},
        {6, 2, 16, 9 * 6},  // samples 0, 2, 4 and the last one, 5
        {5, 10, 4, 6},      // a step past the grid keeps just the corners
    };
    for (const Case& c : cases) {
        TerrainDesc desc;
        desc.resolution = c.resolution;
        desc.sizeX = 8;
        desc.sizeZ = 4;
        desc.origin = {1, 0, 2};
        const Terrain t = Terrain::generate(desc);
        std::vector<Vec3> vertices{Vec3{}};  // replaced, not appended to
        std::vector<int> indices{7};
        t.toTriangles(vertices, indices, c.step);
        SCOPED_TRACE(testing::Message() << "resolution " << c.resolution << " step " << c.step);
        ASSERT_EQ(vertices.size(), c.vertices);
        ASSERT_EQ(indices.size(), c.indices);
        for (int i : indices)
            ASSERT_LT(std::size_t(i), vertices.size());
        for (Vec3 v : vertices)
            EXPECT_NEAR(v.y, t.heightAt(v.x, v.z), 1e-5f);
        EXPECT_EQ(vertices.back().x, 9.0f);
        EXPECT_EQ(vertices.back().z, 6.0f);
        // Faces point up, so they are front faces seen from above.
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            Vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]],
                 d = vertices[indices[i + 2]];
            EXPECT_GT(cross(b - a, d - a).y, 0);
        }
    }
}
