// Capsules against terrain and boxes, by their own contact tests: standing, lying or tipped over,
// they come to rest on the surface at the height their pose gives, and a fast one does not go
// through.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/terrain/terrain.h"
#include "physics_test_support.h"

using namespace physics_test;

namespace {

constexpr float kRadius = 0.4f;
// The straight part is 1.8 - 2 * 0.4 = 1 m long; standing, the centre is 0.9 m up, lying down it
// is 0.4 m up.
constexpr float kHeight = 1.8f;  // caps included

// Seventeen samples a side make 16 cells, and the origin at -8 centres the patch on the world's
// origin.
Terrain flatTerrain() {
    constexpr int kSamples = 17;
    return *Terrain::fromHeights(kSamples, 16, 16, {-8, 0, -8},
                                 std::vector<float>(kSamples * kSamples, 0.0f));
}

struct Pose {
    const char* name;
    Vec3 eulerDegrees;
    float dropHeight;
    // The tipped poses are expected to fall over, so they end at the radius like the lying ones.
    float restHeight;  // of the centre
    bool onTerrain;
};

class CapsuleLanding : public testing::TestWithParam<Pose> {};

TEST_P(CapsuleLanding, ComesToRestOnTheSurfaceAtThePosesHeight) {
    const Pose& pose = GetParam();
    PhysicsWorld world;
    const Shape ground =
        pose.onTerrain ? Shape::terrainOf(flatTerrain()) : Shape::box({8, 0.5f, 8});
    addBody(world,
            bodyAt(ground, BodyKind::Static, pose.onTerrain ? Vec3{} : Vec3{0, -0.5f, 0}, 1));
    BodyDesc d = bodyAt(Shape::capsule(kRadius, kHeight), BodyKind::Dynamic,
                        {0.3f, pose.dropHeight, 0.6f}, 2);
    d.rotation = Quat::euler(pose.eulerDegrees);
    const BodyId capsule = addBody(world, d);
    bool below = false;
    for (int i = 0; i < 300; ++i) {
        world.step(kStep);
        below |= world.transform(capsule).position.y < kRadius - 0.05f;
    }
    EXPECT_FALSE(below) << "sank into the ground";
    EXPECT_NEAR(world.transform(capsule).position.y, pose.restHeight, 0.03f);
    EXPECT_LT(world.velocity(capsule).length(), 0.1f);
}

// The 30 m drops land at about 24 m/s, which is 0.4 m a step, as much as the capsule's radius.
INSTANTIATE_TEST_SUITE_P(
    Poses, CapsuleLanding,
    testing::Values(Pose{"UprightOnTerrain", {0, 0, 0}, 1.5f, kHeight / 2, true},
                    Pose{"LyingOnTerrain", {90, 0, 0}, 1, kRadius, true},
                    Pose{"TippedOnTerrain", {0, 0, 40}, 1.5f, kRadius, true},
                    Pose{"FastOntoTerrain", {90, 0, 0}, 30, kRadius, true},
                    Pose{"UprightOnABox", {0, 0, 0}, 1.5f, kHeight / 2, false},
                    Pose{"LyingOnABox", {0, 0, 90}, 1, kRadius, false},
                    Pose{"TippedOnABox", {30, 0, 0}, 1.5f, kRadius, false},
                    Pose{"FastOntoABox", {0, 0, 90}, 30, kRadius, false}),
    [](const testing::TestParamInfo<Pose>& pose) { return pose.param.name; });

}  // namespace
