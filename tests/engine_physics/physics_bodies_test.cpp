#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/log.h"
#include "physics_test_support.h"

using namespace physics_test;

namespace {

// Without gravity and angular drag, what the box does comes from the pushes of the test alone, and
// the expected speeds can be worked out by hand.
BodyDesc floatingBox(Vec3 at) {
    BodyDesc d = bodyAt(Shape::box({0.5f, 0.5f, 0.5f}), BodyKind::Dynamic, at, 1);
    d.useGravity = false;
    d.angularDrag = 0;
    return d;
}

// The angle in radians, from w = cos(angle / 2): w = 0.7071 gives 2 * 0.785 = 1.57, a quarter
// turn. The absolute value is needed because q and -q are the same rotation, and the minimum
// because rounding can lift w just above 1, where acos gives NaN.
float rotationAngle(Quat q) {
    return 2 * std::acos(std::min(1.0f, std::fabs(q.w)));
}

}  // namespace

TEST(PhysicsBodies, FrozenAxesHoldUnderPushesAndSpins) {
    struct Case {
        const char* name;
        FreezeFlags freeze;
    } cases[] = {
        {"position x and z", {true, false, true, false, false, false}},
        {"all rotation", FreezeFlags::allRotation()},
        {"everything", {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        BodyDesc d = floatingBox({1, 2, 3});
        d.freeze = c.freeze;
        const BodyId box = addBody(world, d);
        // Gets shoved off centre by a falling neighbour as well as pushed directly.
        addBody(world, bodyAt(Shape::sphere(0.3f), BodyKind::Dynamic, {1.3f, 3.5f, 3.2f}, 2));
        world.setGravity({0, -9.81f, 0});
        for (int i = 0; i < 60; ++i) {
            world.addForce(box, {20, 20, -20});
            world.addTorque(box, {3, -2, 5});
            world.step(kStep);
        }
        const BodyTransform t = world.transform(box);
        if (c.freeze.positionX) {
            EXPECT_FLOAT_EQ(t.position.x, 1);
        }
        if (c.freeze.positionY) {
            EXPECT_FLOAT_EQ(t.position.y, 2);
        } else {
            EXPECT_GT(t.position.y, 3);  // free axes still move
        }
        if (c.freeze.positionZ) {
            EXPECT_FLOAT_EQ(t.position.z, 3);
        }
        if (c.freeze.rotationX && c.freeze.rotationY && c.freeze.rotationZ) {
            EXPECT_LT(rotationAngle(t.rotation), 1e-3f);
        } else {
            EXPECT_GT(rotationAngle(t.rotation), 0.1f);
        }
    }
}

TEST(PhysicsBodies, ImpulseMovesAKinematicBodyOnceItIsMadeDynamic) {
    PhysicsWorld world;
    BodyDesc d = floatingBox({0, 0, 0});
    d.kind = BodyKind::Kinematic;
    d.mass = 2;
    const BodyId box = addBody(world, d);
    world.step(kStep);

    // While kinematic, pushes do nothing.
    world.addImpulse(box, {0, 0, 10});
    world.step(kStep);
    EXPECT_EQ(world.transform(box).position, (Vec3{0, 0, 0}));

    world.setKinematic(box, false);
    EXPECT_FALSE(world.isKinematic(box));
    world.addImpulse(box, {4, 0, 0});
    world.step(kStep);
    EXPECT_NEAR(world.velocity(box).x, 2.0f, 1e-4f);  // impulse / mass
    run(world, 59);
    EXPECT_NEAR(world.transform(box).position.x, 2.0f, 0.01f);
}

TEST(PhysicsBodies, AKinematicBodyMadeDynamicKeepsTheVelocityOfItsLastMove) {
    PhysicsWorld world;
    BodyDesc d = floatingBox({0, 0, 0});
    d.kind = BodyKind::Kinematic;
    const BodyId box = addBody(world, d);
    for (int i = 1; i <= 10; ++i) {
        world.moveKinematic(box, {0.05f * float(i), 0, 0}, Quat::identity());
        world.step(kStep);
    }
    EXPECT_NEAR(world.velocity(box).x, 3.0f, 1e-3f);
    world.setKinematic(box, false);
    run(world, 60);
    EXPECT_NEAR(world.transform(box).position.x, 0.5f + 3.0f, 0.02f);
}

TEST(PhysicsBodies, CapsuleHeightIncludesTheCapsAndCentreOffsetsTheShape) {
    PhysicsWorld world;
    addBody(world, bodyAt(Shape::box({10, 0.5f, 10}), BodyKind::Static, {0, -0.5f, 0}, 1));
    // A 2 m capsule standing on the ground has its middle 1 m up.
    BodyDesc standing = bodyAt(Shape::capsule(0.3f, 2), BodyKind::Dynamic, {0, 1.5f, 0}, 2);
    standing.freeze = FreezeFlags::allRotation();
    const BodyId capsule = addBody(world, standing);
    // A sphere whose shape sits 1 m above its origin: the origin comes to rest at the ground.
    BodyDesc raised = bodyAt(Shape::sphere(0.5f), BodyKind::Dynamic, {3, 2, 0}, 3);
    raised.center = {0, 1, 0};
    const BodyId ball = addBody(world, raised);
    run(world, 120);
    EXPECT_NEAR(world.transform(capsule).position.y, 1.0f, 0.02f);
    EXPECT_NEAR(world.transform(ball).position.y, -0.5f, 0.02f);

    // Teleports round-trip through the offset.
    world.setTransform(ball, {5, 6, 7}, Quat::angleAxis(90, Vec3::right()));
    EXPECT_NEAR(world.transform(ball).position.x, 5, 1e-5f);
    EXPECT_NEAR(world.transform(ball).position.y, 6, 1e-5f);
    EXPECT_NEAR(world.transform(ball).position.z, 7, 1e-5f);
}

TEST(PhysicsBodies, UnusableDescriptionsMakeNoBodyAndSayWhy) {
    struct Case {
        const char* name;
        BodyDesc desc;
        const char* message;
    };
    BodyDesc badRadius = bodyAt(Shape::sphere(-1), BodyKind::Dynamic, {}, 5);
    BodyDesc badLayer = bodyAt(Shape::sphere(1), BodyKind::Dynamic, {}, 6);
    badLayer.layer = 32;
    BodyDesc badMesh =
        bodyAt(Shape::mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}), BodyKind::Static, {}, 7);
    BodyDesc badScale = bodyAt(Shape::box({1, 1, 1}), BodyKind::Static, {}, 8);
    badScale.scale = {1, 0, 1};
    const Case cases[] = {
        {"radius", badRadius, "sphere radius -1 must be positive"},
        {"layer", badLayer, "has layer 32, layers are 0..31"},
        {"mesh", badMesh, "mesh index 3 at position 2 is outside the 3 vertices"},
        {"scale", badScale, "scale (1, 0, 1) must be finite and non-zero"},
    };
    PhysicsWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<BodyId> body = world.create(c.desc);
        EXPECT_FALSE(body);
        EXPECT_THAT(body.message(), testing::HasSubstr(c.message));
    }
    EXPECT_EQ(world.bodyCount(), 0u);
    // Calls on ids that do not exist are refused, not fatal.
    log().clearRecent();
    world.addForce(12345, {1, 0, 0});
    EXPECT_TRUE(log().contains("addForce on body 12345, which does not exist"));
}

TEST(PhysicsBodies, StaticMeshHoldsUpABodyAndDynamicMeshFallsAsItsHull) {
    PhysicsWorld world;
    const std::vector<Vec3> quad{{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
    addBody(world, bodyAt(Shape::mesh(quad, {0, 2, 1, 1, 2, 3}), BodyKind::Static, {}, 1));
    const BodyId ball =
        addBody(world, bodyAt(Shape::sphere(0.5f), BodyKind::Dynamic, {0, 2, 0}, 2));
    const std::vector<Vec3> tetra{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    const BodyId rock =
        addBody(world, bodyAt(Shape::mesh(tetra, {0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 2, 3}),
                              BodyKind::Dynamic, {2, 2, 2}, 3));
    ASSERT_NE(rock, kNoBody);
    run(world, 120);
    EXPECT_NEAR(world.transform(ball).position.y, 0.5f, 0.03f);
    EXPECT_GT(world.transform(rock).position.y, -0.5f);
    EXPECT_LT(world.transform(rock).position.y, 1.5f);
}

namespace {

// A small busy scene: terrain, a pile of mixed bodies, triggers and a moving platform.
struct Recording {
    // Where each piled body ended, in creation order, read once after the last step.
    std::vector<BodyTransform> transforms;
    // Everything reported along the way, in step order; two runs that part and meet again would
    // still differ here.
    std::vector<ContactEvent> events;
};

Recording runBusyScene() {
    TerrainDesc desc;
    desc.seed = 5;
    desc.resolution = 33;
    desc.sizeX = desc.sizeZ = 32;
    desc.origin = {-16, 0, -16};
    desc.hillAmplitude = 2;
    PhysicsWorld world;
    addBody(world, bodyAt(Shape::terrainOf(Terrain::generate(desc)), BodyKind::Static, {}, 1));
    std::vector<BodyId> bodies;
    for (int i = 0; i < 40; ++i) {
        const Vec3 at{float(i % 5) * 1.1f - 2.2f, 4.0f + float(i / 5) * 1.2f, float(i % 3) * 0.9f};
        Shape shape = i % 3 == 0   ? Shape::sphere(0.4f)
                      : i % 3 == 1 ? Shape::box({0.4f, 0.3f, 0.5f})
                                   : Shape::capsule(0.3f, 1.2f);
        BodyDesc d = bodyAt(std::move(shape), BodyKind::Dynamic, at, 100 + i);
        d.rotation = Quat::euler({float(i) * 13, float(i) * 7, 0});
        bodies.push_back(addBody(world, d));
    }
    for (int i = 0; i < 6; ++i)
        addBody(world, triggerAt(Shape::box({1, 1, 1}), BodyKind::Static, {float(i) * 2 - 5, 1, 0},
                                 300 + i));
    const BodyId platform =
        addBody(world, bodyAt(Shape::box({2, 0.2f, 2}), BodyKind::Kinematic, {0, 2, -5}, 400));

    Recording r;
    for (int step = 0; step < 240; ++step) {
        world.moveKinematic(platform, {std::sin(float(step) * 0.05f) * 4, 2, -5}, Quat::identity());
        if (step == 60) world.addImpulse(bodies[3], {3, 5, 0});
        world.step(kStep);
        r.events.insert(r.events.end(), world.contacts().begin(), world.contacts().end());
    }
    for (BodyId id : bodies)
        r.transforms.push_back(world.transform(id));
    return r;
}

}  // namespace

TEST(PhysicsBodies, IdenticalRunsEndInIdenticalStates) {
    const Recording first = runBusyScene();
    const Recording second = runBusyScene();
    ASSERT_EQ(first.transforms.size(), second.transforms.size());
    for (std::size_t i = 0; i < first.transforms.size(); ++i) {
        // Bit for bit, not merely close.
        EXPECT_EQ(std::memcmp(&first.transforms[i], &second.transforms[i], sizeof(BodyTransform)),
                  0)
            << "body " << i;
    }
    ASSERT_EQ(first.events.size(), second.events.size());
    // Two runs without a single event would agree as well, and prove nothing.
    EXPECT_FALSE(first.events.empty());
    for (std::size_t i = 0; i < first.events.size(); ++i) {
        EXPECT_EQ(first.events[i].kind, second.events[i].kind);
        EXPECT_EQ(first.events[i].self, second.events[i].self);
        EXPECT_EQ(first.events[i].other, second.events[i].other);
        EXPECT_EQ(first.events[i].point, second.events[i].point);
    }
}

// A body whose layer has nothing solid to meet takes a shorter road through the step (no sweep,
// no solver). It must move exactly as the same body does where it could meet something.
TEST(PhysicsBodies, ABodyWithNothingSolidToMeetMovesExactlyAsOneThatHas) {
    struct Run {
        PhysicsWorld world;
        BodyId body = kNoBody;
        explicit Run(bool somethingToMeet) {
            world.setLayerCollision(5, 5, false);
            if (somethingToMeet)
                addBody(world, bodyAt(Shape::box({1, 1, 1}), BodyKind::Static, {1000, 0, 0}, 9));
            BodyDesc d = bodyAt(Shape::box({0.2f, 0.3f, 0.5f}), BodyKind::Dynamic, {0, 5, 0}, 1);
            d.layer = 5;
            d.drag = 0.3f;
            d.angularDrag = 0.2f;
            body = addBody(world, d);
            world.setVelocity(body, {3, 10, 1});
            world.setAngularVelocity(body, {0, 2, 1});
        }
        void step(bool pushed) {
            if (pushed) {
                world.addForce(body, {1, 0, 0.5f});
                world.addTorque(body, {0, 0.05f, 0.02f});
            }
            world.step(kStep);
        }
    };
    Run quiet(false), swept(true);
    auto expectSame = [&](const char* when) {
        const BodyTransform a = quiet.world.transform(quiet.body);
        const BodyTransform b = swept.world.transform(swept.body);
        EXPECT_EQ(a.position, b.position) << when;
        EXPECT_EQ(a.rotation, b.rotation) << when;
        EXPECT_EQ(quiet.world.velocity(quiet.body), swept.world.velocity(swept.body)) << when;
        EXPECT_EQ(quiet.world.angularVelocity(quiet.body), swept.world.angularVelocity(swept.body))
            << when;
    };
    for (int i = 0; i < 120; ++i) {
        quiet.step(true);
        swept.step(true);
    }
    expectSame("falling and pushed");
    EXPECT_LT(quiet.world.transform(quiet.body).position.y, 5);

    // Without gravity it drifts to a stop under its drag, and falls asleep as the other does.
    quiet.world.setUseGravity(quiet.body, false);
    swept.world.setUseGravity(swept.body, false);
    for (int i = 0; i < 900; ++i) {
        quiet.step(false);
        swept.step(false);
    }
    expectSame("drifting to sleep");
}
