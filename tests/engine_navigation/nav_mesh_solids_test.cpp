/*
 * Checks how solid boxes, given to the build beside the triangles, change the mesh. A soup holding
 * only a block's top face leaves the ground beneath it open; adding a NavSolidBox closes that
 * ground while the top stays walkable. Tests build through buildWithSolids, then probe with
 * findNearest and findPath. The last one covers the input hash and the refusal of a malformed box.
 */
#include "nav_test_scene.h"

namespace engine {
namespace {

using nav_test::Soup;

// Ground plus only the top face of a 3 m block: the surfaces a scene hands over for a box.
Soup groundAndBlockTop(float halfX, float halfZ) {
    Soup soup;
    soup.ground(25.0f);
    // There are no side faces, so nothing in the triangles says that the space below is filled.
    soup.quad({-halfX, 3, -halfZ}, {-halfX, 3, halfZ}, {halfX, 3, halfZ}, {halfX, 3, -halfZ});
    return soup;
}

std::unique_ptr<NavMesh> buildWithSolids(const Soup& soup, std::span<const NavSolidBox> solids) {
    auto mesh = NavMesh::build(NavGeometry{soup.vertices, soup.indices, solids}, {});
    EXPECT_TRUE(mesh) << mesh.message();
    // A failed build has already been reported above; null lets the caller's own assertion end its
    // test.
    return mesh ? std::move(*mesh) : nullptr;
}

TEST(NavMeshSolids, WithoutASolidTheGroundUnderATallBlockStaysWalkable) {
    Soup soup = groundAndBlockTop(2, 8);
    auto mesh = nav_test::buildOrFail(soup);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->findNearest({0, 0, 0}, 0.5f).status, NavStatus::Found);
    // Two corners mean a straight line, right under the block.
    EXPECT_EQ(mesh->findPath({-10, 0, 0}, {10, 0, 0}).corners.size(), 2u);
}

TEST(NavMeshSolids, SolidClearsTheGroundInsideButKeepsItsTop) {
    Soup soup = groundAndBlockTop(2, 8);
    // Centre and half sizes: this covers x from -2 to 2, y from 0 to 3 and z from -8 to 8, the
    // space under the top face.
    const NavSolidBox block{{0, 1.5f, 0}, {2, 1.5f, 8}};
    auto mesh = buildWithSolids(soup, std::span(&block, 1));
    ASSERT_NE(mesh, nullptr);
    // With a radius of 1 m the search can reach neither the ground beside the block, 2 m away, nor
    // its top, 3 m up.
    EXPECT_EQ(mesh->findNearest({0, 0, 0}, 1.0f).status, NavStatus::NotFound);
    NavPoint top = mesh->findNearest({0, 3.2f, 0}, 1.0f);
    ASSERT_EQ(top.status, NavStatus::Found);
    EXPECT_NEAR(top.position.y, 3.0f, 0.11f);

    NavPath around = mesh->findPath({-10, 0, 0}, {10, 0, 0});
    ASSERT_EQ(around.status, NavStatus::Found);
    // A corner is outside the block when it clears it along x or along z; one of the two is
    // enough.
    for (Vec3 corner : around.corners)
        EXPECT_TRUE(std::abs(corner.x) >= 2.0f || std::abs(corner.z) >= 8.0f);
    EXPECT_GE(around.corners.size(), 3u);
}

TEST(NavMeshSolids, TurnedSolidBlocksItsTurnedFootprint) {
    Soup soup;
    soup.ground(25.0f);
    // Long along x before the quarter turn, so long along z after it.
    const NavSolidBox turned{{0, 1.5f, 0}, {6, 1.5f, 1}, 90.0f};
    auto mesh = buildWithSolids(soup, std::span(&turned, 1));
    ASSERT_NE(mesh, nullptr);
    // The turned box covers z from -6 to 6 but x only from -1 to 1. Without the turn both results
    // would be the other way round.
    EXPECT_EQ(mesh->findNearest({0, 0, 4}, 0.3f).status, NavStatus::NotFound);
    EXPECT_EQ(mesh->findNearest({4, 0, 0}, 0.3f).status, NavStatus::Found);
}

TEST(NavMeshSolids, SolidsShapeTheInputHashAndBadOnesAreRefused) {
    Soup soup = groundAndBlockTop(2, 8);
    const NavSolidBox block{{0, 1.5f, 0}, {2, 1.5f, 8}};
    const std::uint64_t plain = NavMesh::inputHash(soup.vertices, soup.indices, {});
    // Geometry with an empty list of solids must hash like plain triangles, so both ways of
    // calling agree.
    EXPECT_EQ(plain, NavMesh::inputHash(NavGeometry{soup.vertices, soup.indices, {}}, {}));
    EXPECT_NE(plain, NavMesh::inputHash(
                         NavGeometry{soup.vertices, soup.indices, std::span(&block, 1)}, {}));

    // The half height is negative. The message has to give the position of the bad box in the
    // list, here 0.
    const NavSolidBox negative{{0, 1, 0}, {1, -1, 1}};
    auto refused =
        NavMesh::build(NavGeometry{soup.vertices, soup.indices, std::span(&negative, 1)}, {});
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.message().find("solid 0"), std::string::npos) << refused.message();
}

}  // namespace
}  // namespace engine
