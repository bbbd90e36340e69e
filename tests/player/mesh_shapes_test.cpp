/*
 * Checks generated meshes by their geometry rather than by exact vertex lists, so tessellation can
 * change without breaking the tests. boundsOf measures the extent of the positions, and flatten
 * turns indexed triangles into three positions and normals per triangle, from which the facing is
 * judged. The last test feeds flatten bad indices directly, since the other tests depend on its
 * output.
 */
#include <gtest/gtest.h>

#include "player/mesh_shapes.h"

using namespace player;

namespace {

// Starts inverted, so the first point sets both corners. With no points it stays inverted and its
// extents come out hugely negative, which fails a size check instead of passing by accident.
struct Bounds {
    Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};

Bounds boundsOf(const std::vector<Vec3>& points) {
    Bounds b;
    for (Vec3 p : points) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

}  // namespace

TEST(MeshShapes, PrimitivesHaveTheirDocumentedSizeAndOutwardFacingTriangles) {
    struct Case {
        Primitive kind;
        const char* name;
        Vec3 size;
    };
    const Case cases[] = {
        {Primitive::Box, "box", {1, 1, 1}},         {Primitive::Sphere, "sphere", {1, 1, 1}},
        {Primitive::Capsule, "capsule", {1, 2, 1}}, {Primitive::Cylinder, "cylinder", {1, 2, 1}},
        {Primitive::Cone, "cone", {1, 1, 1}},
    };
    for (const Case& c : cases) {
        MeshData data = makePrimitive(c.kind);
        Bounds b = boundsOf(data.positions);
        EXPECT_NEAR(b.max.x - b.min.x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(b.max.y - b.min.y, c.size.y, 1e-3f) << c.name;
        EXPECT_NEAR(b.max.z - b.min.z, c.size.z, 1e-3f) << c.name;
        EXPECT_NEAR(b.max.y + b.min.y, 0, 1e-3f) << c.name << " is centred";

        // All these shapes are convex around the origin, so a face normal must point away from
        // it; a reversed winding would be culled and lit from behind.
        FlatMesh flat = flatten(data.positions, data.indices);
        // Without this, a mesh whose triangles were all dropped would skip the loop below and
        // pass.
        ASSERT_GT(flat.positions.size(), 0u) << c.name;
        for (std::size_t i = 0; i < flat.positions.size(); i += 3) {
            Vec3 centroid = (flat.positions[i] + flat.positions[i + 1] + flat.positions[i + 2]) / 3;
            EXPECT_GT(dot(flat.normals[i], centroid), 0) << c.name << " triangle " << i / 3;
            EXPECT_NEAR(flat.normals[i].length(), 1, 1e-4f);
        }
    }
}

TEST(MeshShapes, PlaneAndHeightGridFaceUp) {
    MeshData plane = makePrimitive(Primitive::Plane);
    Bounds b = boundsOf(plane.positions);
    EXPECT_NEAR(b.max.x - b.min.x, 10, 1e-4f);
    EXPECT_NEAR(b.max.z - b.min.z, 10, 1e-4f);

    // A grid of 3 by 2 cells has 4 by 3 corners, so one height is needed for each of 12 vertices.
    std::vector<float> heights(4 * 3, 0.0f);
    // The bump rises 0.4 over a cell 2 wide, a slope of 0.2, so even the steepest normal keeps a y
    // of about 0.96.
    heights[5] = 0.4f;  // a bump still leaves every normal pointing upward
    MeshData grid = makeHeightGrid(3, 2, 2.0f, heights);
    EXPECT_EQ(grid.positions.size(), 12u);
    // Each cell is two triangles, or six indices, giving 36.
    EXPECT_EQ(grid.indices.size(), 3u * 2u * 6u);
    Bounds g = boundsOf(grid.positions);
    // The grid is centred: 3 cells of 2 span x from -3 to 3, and 2 cells of 2 span z from -2 to 2.
    EXPECT_NEAR(g.min.x, -3, 1e-4f);
    EXPECT_NEAR(g.max.z, 2, 1e-4f);
    for (const MeshData* mesh : {&plane, &grid}) {
        FlatMesh flat = flatten(mesh->positions, mesh->indices);
        for (Vec3 n : flat.normals)
            EXPECT_GT(n.y, 0.5f);
    }
}

TEST(MeshShapes, FlattenDropsBrokenTrianglesAndKeepsGoodOnes) {
    std::vector<Vec3> positions{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}};
    // good, out of range, degenerate (collinear), trailing partial triangle
    std::vector<std::uint32_t> indices{0, 1, 2, 0, 1, 9, 0, 1, 3, 2, 1};
    FlatMesh flat = flatten(positions, indices);
    ASSERT_EQ(flat.positions.size(), 3u);
    // The edges (1, 0, 0) and (0, 1, 0) cross to exactly (0, 0, 1), so counter-clockwise triangles
    // face the viewer and no tolerance is needed.
    EXPECT_EQ(flat.normals[0], (Vec3{0, 0, 1}));
}
