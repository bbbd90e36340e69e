/*
 * Builds meshes from triangle soups and checks what comes out: tiles, error messages, repeatable
 * bytes, the input hash, surface height and paths across tile seams. Small helpers make soups or
 * settings with one thing wrong, and a table pairs them with the message expected from
 * NavMesh::build. The other tests go through buildOrFail, which reports a failed build and returns
 * null, so they assert the pointer before using it.
 */
#include <cmath>
#include <limits>

#include "nav_test_scene.h"

namespace engine {
namespace {

using nav_test::Soup;

TEST(NavMeshBuild, GroundWithWallGivesAMeshOverSeveralTiles) {
    const NavMesh& mesh = nav_test::sharedGroundWithWall();
    EXPECT_GT(mesh.tileCount(), 1);
    EXPECT_GT(mesh.polygonCount(), 0);
}

// One failing build: expectedFragment is only a part of the message, so the rest of the wording
// can change freely.
struct BadInputCase {
    const char* name;
    Soup soup;
    NavBuildSettings settings;
    const char* expectedFragment;
};

Soup verticalWallOnly() {
    Soup soup;
    // The quad stands upright in the plane z = 0, so its triangles are valid but offer no surface
    // to walk on.
    soup.quad({0, 0, 0}, {0, 5, 0}, {5, 5, 0}, {5, 0, 0});
    return soup;
}

Soup withIndices(std::vector<int> indices) {
    Soup soup;
    soup.ground(5.0f);
    // The ground's four vertices stay in place, so the indices alone are at fault.
    soup.indices = std::move(indices);
    return soup;
}

Soup withNanVertex() {
    Soup soup;
    soup.ground(5.0f);
    // One bad coordinate in an otherwise sound ground is enough to have the build refused.
    soup.vertices[2].y = std::numeric_limits<float>::quiet_NaN();
    return soup;
}

NavBuildSettings withCellSize(float size) {
    NavBuildSettings s;
    s.cellSize = size;
    return s;
}

TEST(NavMeshBuild, BadInputFailsWithAMessageNamingTheProblem) {
    // Four indices are one triangle and one left over, and index 7 is past the last valid one, 3.
    // The zero cell size comes with good geometry so that the settings must be what is refused.
    const BadInputCase cases[] = {
        {"empty soup", Soup{}, {}, "no triangles"},
        {"only a vertical wall", verticalWallOnly(), {}, "nothing walkable"},
        {"partial triangle", withIndices({0, 1, 2, 0}), {}, "not a whole number of triangles"},
        {"index past the vertices", withIndices({0, 1, 7}), {}, "outside the 4 vertices"},
        {"negative index", withIndices({0, -1, 2}), {}, "index -1"},
        {"vertex not finite", withNanVertex(), {}, "not a finite point"},
        {"zero cell size", nav_test::groundWithWall(), withCellSize(0.0f), "cell size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = NavMesh::build(c.soup.vertices, c.soup.indices, c.settings);
        EXPECT_FALSE(mesh);
        EXPECT_NE(mesh.message().find(c.expectedFragment), std::string::npos) << mesh.message();
    }
}

TEST(NavMeshBuild, SameInputBuildsByteIdenticalMeshes) {
    Soup soup = nav_test::groundWithWall();
    auto first = nav_test::buildOrFail(soup);
    auto second = nav_test::buildOrFail(soup);
    // Both pointers are used on the next line, so a failed build has to end the test here.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->serialize(), second->serialize());
}

TEST(NavMeshBuild, InputHashChangesWithGeometryAndSettingsOnly) {
    Soup soup = nav_test::groundWithWall();
    NavBuildSettings settings;
    const std::uint64_t base = NavMesh::inputHash(soup.vertices, soup.indices, settings);
    EXPECT_EQ(base, NavMesh::inputHash(soup.vertices, soup.indices, settings));

    Soup moved = soup;
    // A centimetre on a single vertex must already give another hash.
    moved.vertices.back().x += 0.01f;
    EXPECT_NE(base, NavMesh::inputHash(moved.vertices, moved.indices, settings));

    Soup reordered = soup;
    // The same three vertices in another order turn the triangle over, so index order has to be
    // part of the hash.
    std::swap(reordered.indices[0], reordered.indices[1]);
    EXPECT_NE(base, NavMesh::inputHash(reordered.vertices, reordered.indices, settings));

    NavBuildSettings wider = settings;
    wider.agentRadius = 0.6f;
    EXPECT_NE(base, NavMesh::inputHash(soup.vertices, soup.indices, wider));
}

TEST(NavMeshBuild, MeshHeightFollowsTheSurfaceWithinHalfACell) {
    for (float groundY : {0.0f, 0.05f, 0.13f, 7.37f}) {
        SCOPED_TRACE(groundY);
        Soup soup;
        soup.ground(10.0f, groundY);
        auto mesh = nav_test::buildOrFail(soup);
        ASSERT_NE(mesh, nullptr);
        for (Vec3 p : {Vec3{0, groundY, 0}, Vec3{-6.1f, groundY, 4.3f}}) {
            NavPoint found = mesh->findNearest(p, 1.0f);
            ASSERT_EQ(found.status, NavStatus::Found);
            // Heights rounded to whole cells are off by half a cell at most; the extra centimetre
            // allows for float error.
            EXPECT_NEAR(found.position.y, groundY, NavBuildSettings{}.cellHeight * 0.5f + 0.01f);
        }
    }
}

float pathLength(const NavPath& path) {
    float length = 0;
    // Starting at 1 makes an empty path and a single corner both come out as length 0.
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        length += distance(path.corners[i - 1], path.corners[i]);
    return length;
}

TEST(NavMeshBuild, PathsCrossTileSeamsAsIfTheMeshWereOneTile) {
    NavBuildSettings oneTile;
    // Large enough for the whole 50 m ground to fit in one tile, which the tile count below
    // confirms.
    oneTile.tileSizeCells = 1024;
    NavBuildSettings smallTiles;
    smallTiles.tileSizeCells = 24;
    auto whole = nav_test::buildOrFail(nav_test::groundWithWall(), oneTile);
    auto tiled = nav_test::buildOrFail(nav_test::groundWithWall(), smallTiles);
    ASSERT_TRUE(whole && tiled);
    EXPECT_EQ(whole->tileCount(), 1);
    EXPECT_GT(tiled->tileCount(), 20);

    // Straight lines for both trips run through the wall, so both paths have to bend around it as
    // well as cross seams.
    const std::pair<Vec3, Vec3> trips[] = {{{-20, 0, -20}, {20, 0, 20}}, {{-10, 0, 0}, {10, 0, 0}}};
    for (const auto& [from, to] : trips) {
        NavPath a = whole->findPath(from, to), b = tiled->findPath(from, to);
        ASSERT_EQ(a.status, NavStatus::Found);
        ASSERT_EQ(b.status, NavStatus::Found);
        // Lengths are compared rather than corners, since seams may place corners differently. For
        // the 26.6 m way around the wall, 3% is about 0.8 m.
        EXPECT_NEAR(pathLength(b), pathLength(a), pathLength(a) * 0.03f);
    }
}

}  // namespace
}  // namespace engine
