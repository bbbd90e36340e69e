// Boxes and spheres against terrain: they land, rest at the right height, roll and slide
// downhill, and fast ones do not fall through.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/terrain/terrain.h"
#include "physics_test_support.h"

using namespace physics_test;

namespace {

constexpr float kSize = 16;
constexpr int kResolution = 17;

// A plane rising by `rise` metres per metre along x, its grid centred on the origin.
Terrain planeTerrain(float rise) {
    std::vector<float> heights;
    for (int z = 0; z < kResolution; ++z)
        for (int x = 0; x < kResolution; ++x)
            heights.push_back(rise * (float(x) - (kResolution - 1) / 2.0f));
    return *Terrain::fromHeights(kResolution, kSize, kSize, {-kSize / 2, 0, -kSize / 2},
                                 std::move(heights));
}

struct Ground {
    PhysicsWorld world;
    BodyId ground = kNoBody;
    explicit Ground(float rise = 0) {
        ground =
            addBody(world, bodyAt(Shape::terrainOf(planeTerrain(rise)), BodyKind::Static, {}, 1));
    }
    BodyId drop(Shape shape, Vec3 at, Vec3 eulerDegrees = {}) {
        BodyDesc d = bodyAt(std::move(shape), BodyKind::Dynamic, at, 2);
        d.rotation = Quat::euler(eulerDegrees);
        return addBody(world, d);
    }
};

struct Landing {
    const char* name;
    Vec3 eulerDegrees;
    float dropHeight;
};

class BoxLandingOnFlatGround : public testing::TestWithParam<Landing> {};

TEST_P(BoxLandingOnFlatGround, ComesToRestOnOneOfItsFacesAtThatFaceHeight) {
    Ground g;
    const Vec3 half{0.5f, 0.3f, 0.4f};
    // Off the grid's lines, so the box lands across several triangles.
    const BodyId box =
        g.drop(Shape::box(half), {0.3f, GetParam().dropHeight, 0.6f}, GetParam().eulerDegrees);
    const std::vector<SeenEvent> seen = run(g.world, 240);

    // It may bounce off once or twice, but ends in touch.
    EXPECT_EQ(count(seen, ContactKind::CollisionEnter, box) -
                  count(seen, ContactKind::CollisionExit, box),
              1);
    EXPECT_LT(g.world.velocity(box).length(), 0.05f);
    const float height = g.world.transform(box).position.y;
    const float nearest = std::min(
        {std::fabs(height - half.x), std::fabs(height - half.y), std::fabs(height - half.z)});
    EXPECT_LT(nearest, 0.03f) << "rests at " << height;
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, BoxLandingOnFlatGround,
    testing::Values(Landing{"Flat", {0, 0, 0}, 1}, Landing{"Tilted", {0, 0, 30}, 1.5f},
                    Landing{"OnAnEdge", {45, 0, 0}, 1.5f}, Landing{"OnACorner", {45, 35, 30}, 2},
                    Landing{"FromHigh", {20, 10, 5}, 25}),
    [](const testing::TestParamInfo<Landing>& landing) { return landing.param.name; });

TEST(TerrainContact, SphereRestsOnFlatGroundAtItsRadius) {
    Ground g;
    const BodyId ball = g.drop(Shape::sphere(0.4f), {0.3f, 2, 0.6f});
    run(g.world, 180);
    EXPECT_NEAR(g.world.transform(ball).position.y, 0.4f, 0.02f);
    EXPECT_LT(g.world.velocity(ball).length(), 0.05f);
}

TEST(TerrainContact, SphereRollsDownhillOnTheSurface) {
    const float rise = 0.25f;
    Ground g(rise);
    const BodyId ball = g.drop(Shape::sphere(0.4f), {2, 2 * rise + 0.45f, 0.3f});
    run(g.world, 90);
    const Vec3 at = g.world.transform(ball).position;
    EXPECT_LT(at.x, 1.0f);  // rolled down, towards -x
    EXPECT_LT(g.world.velocity(ball).x, -0.5f);
    // Its centre stays one radius off the plane, measured along the plane's normal.
    const float offPlane = (at.y - rise * at.x) / std::sqrt(1 + rise * rise);
    EXPECT_NEAR(offPlane, 0.4f, 0.03f);
}

TEST(TerrainContact, BoxHoldsOnAGentleSlopeAndGoesDownASteepOne) {
    Ground gentle(0.1f);
    const BodyId held = gentle.drop(Shape::box({0.4f, 0.2f, 0.4f}), {1, 0.1f + 0.25f, 0.3f},
                                    {0, 0, std::atan(0.1f) * 57.2958f});
    run(gentle.world, 180);
    EXPECT_NEAR(gentle.world.transform(held).position.x, 1, 0.1f);

    Ground steep(1.2f);
    const BodyId slid = steep.drop(Shape::box({0.4f, 0.2f, 0.4f}), {2, 2 * 1.2f + 0.6f, 0.3f});
    run(steep.world, 90);
    const Vec3 at = steep.world.transform(slid).position;
    EXPECT_LT(at.x, 0.5f);
    // Still on top of the ground, not through it.
    EXPECT_GT(at.y, 1.2f * at.x);
}

}  // namespace

// Every cell of this ground is a saddle, so its height at the centre depends entirely on which
// diagonal the cell is cut along. Solid contacts and ray casts must cut it the same way.
TEST(TerrainContact, ContactsMeetTheGroundWhereRayCastsDo) {
    constexpr int kSamples = 5;
    std::vector<float> heights;
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x)
            heights.push_back(float((x + z) % 2));
    const Terrain saddles = *Terrain::fromHeights(kSamples, 4, 4, {-2, 0, -2}, std::move(heights));
    for (const Vec3 centre : {Vec3{-1.5f, 0, -1.5f}, Vec3{0.5f, 0, -0.5f}, Vec3{1.5f, 0, 0.5f}}) {
        PhysicsWorld world;
        addBody(world, bodyAt(Shape::terrainOf(saddles), BodyKind::Static, {}, 1));
        const std::optional<RayHit> hit = world.raycast(centre + Vec3{0, 5, 0}, {0, -1, 0}, 10);
        ASSERT_TRUE(hit);
        // A small sphere floating just into the surface the ray found.
        BodyDesc probe = bodyAt(Shape::sphere(0.1f), BodyKind::Dynamic,
                                {centre.x, hit->point.y + 0.08f, centre.z}, 2);
        probe.useGravity = false;
        const BodyId ball = addBody(world, probe);
        world.step(kStep);
        bool touched = false;
        for (const ContactEvent& e : world.contacts()) {
            if (e.self != ball || e.kind != ContactKind::CollisionEnter) continue;
            touched = true;
            // Cut the other way, the centre would be a whole metre higher or lower.
            EXPECT_NEAR(e.point.y, hit->point.y, 0.1f);
        }
        EXPECT_TRUE(touched) << "no contact at the ray's height " << hit->point.y;
    }
}
