/*
 * Asks the shared mesh for nearest points, paths and random points, and checks both the status and
 * the geometry of the answers. The mesh is only read, so the tests do not depend on their order.
 * Expected numbers come from the scene: ground reaching 25 m from the origin and a wall 4 m thick,
 * 16 m long and 3 m high in the middle.
 */
#include "engine/base/random.h"
#include "nav_test_scene.h"

namespace engine {
namespace {

using nav_test::kWall;

const NavMesh& mesh() {
    return nav_test::sharedGroundWithWall();
}

struct NearestCase {
    const char* name;
    Vec3 point;
    float radius;
    NavStatus expected;
};

TEST(NavMeshFindNearest, FindsGroundNearbyAndNothingFarOrOutsideTheSphere) {
    // For the point at (25.6, 1.9) the ground's own edge at x = 25 is 1.99 m away, just inside the
    // radius. The row therefore relies on the mesh ending a little short of that edge.
    const NearestCase cases[] = {
        {"just above the ground", {10, 0.5f, 10}, 2, NavStatus::Found},
        {"just below the ground", {-10, -0.5f, 5}, 2, NavStatus::Found},
        {"far above the ground", {10, 50, 10}, 2, NavStatus::NotFound},
        {"far beyond the edge", {100, 0, 100}, 2, NavStatus::NotFound},
        // Inside the search box but more than the radius away from the mesh edge.
        {"box corner past the edge", {25.6f, 1.9f, 0}, 2, NavStatus::NotFound},
        {"large radius past the edge", {27, 0, 0}, 5, NavStatus::Found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavPoint found = mesh().findNearest(c.point, c.radius);
        EXPECT_EQ(found.status, c.expected);
        // A position is only checked when one was found.
        if (found.status == NavStatus::Found) {
            EXPECT_NEAR(found.position.y, 0.0f, 0.11f);
            EXPECT_LE(distance(found.position, c.point), c.radius);
        }
    }
}

TEST(NavMeshFindPath, PathAroundTheWallNeverCrossesIt) {
    const Vec3 from{-10, 0, 0}, to{10, 0, 0};
    NavPath path = mesh().findPath(from, to);
    ASSERT_EQ(path.status, NavStatus::Found);
    // A straight path has two corners, its ends, so a detour needs at least a third.
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would go through the wall";
    EXPECT_LT(distance(path.corners.front(), from), 0.3f);
    EXPECT_LT(distance(path.corners.back(), to), 0.3f);

    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        Vec3 a = path.corners[i - 1], b = path.corners[i];
        length += distance(a, b);
        // Corners outside the wall do not prove that the line between them is, so points along it
        // are tested too, both ends included. On an 11 m leg they are about 0.23 m apart.
        for (int step = 0; step <= 50; ++step) {
            Vec3 p = lerp(a, b, static_cast<float>(step) / 50.0f);
            ASSERT_FALSE(kWall.containsFootprint(p))
                << "segment " << i << " enters the wall at " << p.x << ", " << p.z;
        }
    }
    // Around the end of the wall (8 m off the straight line) on each side.
    EXPECT_GT(length, 2.0f * std::hypot(10.0f, 8.0f) - 1.0f);
}

TEST(NavMeshFindPath, UnreachableEndIsPartialAndOffMeshEndIsNotFound) {
    // The wall's top is walkable but too high to climb onto.
    NavPath toTop = mesh().findPath({-10, 0, 0}, {0, 3, 0});
    EXPECT_EQ(toTop.status, NavStatus::Partial);
    ASSERT_FALSE(toTop.corners.empty());
    // The partial path must end on the ground, not up on the wall at y = 3.
    EXPECT_NEAR(toTop.corners.back().y, 0.0f, 0.11f);

    EXPECT_EQ(mesh().findPath({-10, 0, 0}, {200, 0, 0}).status, NavStatus::NotFound);
    // Here the start is the bad end: it hangs 40 m above the ground.
    EXPECT_EQ(mesh().findPath({-10, 40, 0}, {10, 0, 0}).status, NavStatus::NotFound);
}

TEST(NavMeshRandomPoint, PointsStayOnTheMeshInsideTheRadiusAndRepeatWithTheSeed) {
    auto draw = [](std::uint64_t seed) {
        // A new generator for each draw restarts the sequence from the seed. The mesh takes its
        // random numbers through the callback, so the seed alone decides the points.
        Random random(seed);
        std::vector<NavPoint> points;
        for (int i = 0; i < 50; ++i)
            points.push_back(
                mesh().randomPointAround({0, 0, 9}, 6.0f, [&] { return random.value01(); }));
        return points;
    };
    std::vector<NavPoint> points = draw(7);
    for (const NavPoint& p : points) {
        ASSERT_EQ(p.status, NavStatus::Found);
        // The centre is 1 m past the wall's end at z = 8, so the circle overlaps the wall and the
        // footprint check below has something to catch.
        EXPECT_LE(std::hypot(p.position.x, p.position.z - 9.0f), 6.0f);
        EXPECT_NEAR(p.position.y, 0.0f, 0.11f) << "only the ground is near this centre";
        EXPECT_FALSE(kWall.containsFootprint(p.position));
    }
    std::vector<NavPoint> again = draw(7);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i].position, again[i].position);
    // Without this, points that ignored the random numbers would pass the repeat check.
    EXPECT_NE(points.front().position, draw(8).front().position);
}

TEST(NavMeshRandomPoint, NoMeshAroundTheCentreIsNotFound) {
    Random random(3);
    NavPoint p = mesh().randomPointAround({200, 0, 200}, 5.0f, [&] { return random.value01(); });
    EXPECT_EQ(p.status, NavStatus::NotFound);
}

}  // namespace
}  // namespace engine
