#include <gtest/gtest.h>

#include "physics_test_support.h"

using namespace physics_test;

namespace {

// 65 samples over 64 units put the samples one unit apart. With this origin the ground covers x
// from -20 to 44 and z from -40 to 24, so whole-number coordinates inside it are grid samples.
Terrain hills() {
    TerrainDesc desc;
    desc.seed = 11;
    desc.resolution = 65;
    desc.sizeX = 64;
    desc.sizeZ = 64;
    desc.origin = {-20, 1, -40};
    desc.hillAmplitude = 3;
    desc.hillScale = 24;
    desc.octaves = 2;
    return Terrain::generate(desc);
}

}  // namespace

TEST(PhysicsQueries, RayDownOntoTerrainFindsItsHeightAndNormal) {
    const Terrain terrain = hills();
    PhysicsWorld world;
    const BodyId ground =
        addBody(world, bodyAt(Shape::terrainOf(terrain), BodyKind::Static, {}, 77));
    ASSERT_NE(ground, kNoBody);

    // Grid samples, where the collision surface and the bilinear surface agree exactly, and
    // points inside cells, where Bullet's two triangles differ from bilinear by a little.
    struct Probe {
        float x, z, tolerance;
    } probes[] = {{-19, -39, 1e-3f},     {0, 0, 1e-3f},       {13, -7, 1e-3f},
                  {43, 23, 1e-3f},       {0.5f, 0.5f, 0.03f}, {-11.3f, -2.7f, 0.03f},
                  {30.2f, -33.9f, 0.03f}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.z);
        auto hit = world.raycast({p.x, 50, p.z}, {0, -1, 0}, 100);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->body, ground);
        EXPECT_EQ(hit->userId, 77u);
        const float h = terrain.heightAt(p.x, p.z);
        EXPECT_NEAR(hit->point.y, h, p.tolerance);
        EXPECT_NEAR(hit->distance, 50 - h, p.tolerance);
        EXPECT_GT(dot(hit->normal, terrain.normalAt(p.x, p.z)), 0.99f);
    }
    // Off the terrain and out of reach, nothing.
    EXPECT_FALSE(world.raycast({100, 50, 0}, {0, -1, 0}, 100));
    EXPECT_FALSE(world.raycast({0, 50, 0}, {0, -1, 0}, 10));
}

TEST(PhysicsQueries, RayTakesTheFirstHitAndSkipsTriggersUnlessAsked) {
    PhysicsWorld world;
    const BodyId zone =
        addBody(world, triggerAt(Shape::box({1, 1, 1}), BodyKind::Static, {0, 0, 5}, 1));
    const BodyId near =
        addBody(world, bodyAt(Shape::sphere(0.5f), BodyKind::Static, {0, 0, 10}, 2));
    BodyDesc farDesc = bodyAt(Shape::box({1, 1, 0.5f}), BodyKind::Static, {0, 0, 20}, 3);
    farDesc.layer = 3;
    const BodyId far = addBody(world, farDesc);

    auto hit = world.raycast({0, 0, 0}, {0, 0, 2}, 100);  // direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, near);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, zone);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);

    hit = world.raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, far);
    EXPECT_NEAR(hit->point.z, 19.5f, 1e-3f);

    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, 100));
}

TEST(PhysicsQueries, OverlapSphereFiltersByLayerRadiusAndTriggers) {
    PhysicsWorld world;
    auto place = [&](Shape shape, Vec3 at, int layer, bool trigger, std::uint64_t user) {
        BodyDesc d = bodyAt(std::move(shape), BodyKind::Static, at, user);
        d.layer = layer;
        d.isTrigger = trigger;
        return addBody(world, d);
    };
    const BodyId a = place(Shape::sphere(0.5f), {1, 0, 0}, 0, false, 10);  // surface at 0.5
    const BodyId b = place(Shape::box({0.5f, 0.5f, 0.5f}), {0, 0, 3}, 1, false, 11);  // face at 2.5
    const BodyId c = place(Shape::sphere(1), {-5, 0, 0}, 0, false, 12);  // surface at 4
    const BodyId t = place(Shape::sphere(1), {0, 2, 0}, 0, true, 13);    // surface at 1

    struct Case {
        float radius;
        std::uint32_t mask;
        bool triggers;
        std::vector<BodyId> expected;
    } cases[] = {
        {0.4f, kAllLayers, true, {}},
        {0.6f, kAllLayers, false, {a}},
        {1.5f, kAllLayers, false, {a}},
        {1.5f, kAllLayers, true, {a, t}},
        {2.6f, kAllLayers, false, {a, b}},
        {2.6f, 1u << 1, false, {b}},
        {4.2f, 1u << 0, false, {a, c}},
        {4.2f, 1u << 0, true, {a, c, t}},
        {10, 0, true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << k.radius << " mask " << k.mask);
        std::vector<BodyId> found;
        for (const OverlapHit& h : world.overlapSphere({0, 0, 0}, k.radius, k.mask, k.triggers)) {
            found.push_back(h.body);
            EXPECT_EQ(h.userId, world.userId(h.body));
        }
        EXPECT_EQ(found, k.expected);
    }
    // Disabled bodies are not found.
    world.setEnabled(a, false);
    EXPECT_TRUE(world.overlapSphere({0, 0, 0}, 1.5f).empty());
}
