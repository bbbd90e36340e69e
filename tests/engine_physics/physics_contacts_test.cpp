#include <gtest/gtest.h>

#include <algorithm>

#include "physics_test_support.h"

using namespace physics_test;

TEST(PhysicsContacts, FallingSphereLandsOnABoxAndEntersTheCollisionOnce) {
    PhysicsWorld world;
    const BodyId floor =
        addBody(world, bodyAt(Shape::box({5, 0.5f, 5}), BodyKind::Static, {0, 0, 0}, 100));
    const BodyId ball =
        addBody(world, bodyAt(Shape::sphere(0.5f), BodyKind::Dynamic, {0, 3, 0}, 200));
    ASSERT_NE(floor, kNoBody);
    ASSERT_NE(ball, kNoBody);

    const auto seen = run(world, 180);
    EXPECT_EQ(count(seen, ContactKind::CollisionEnter, ball), 1);
    EXPECT_EQ(count(seen, ContactKind::CollisionEnter, floor), 1);
    EXPECT_EQ(count(seen, ContactKind::CollisionExit, ball), 0);
    EXPECT_EQ(seen.size(), 2u);

    // Resting on top: floor top at 0.5 plus the radius.
    EXPECT_NEAR(world.transform(ball).position.y, 1.0f, 0.02f);
    EXPECT_NEAR(world.velocity(ball).length(), 0.0f, 0.05f);

    for (const SeenEvent& s : seen) {
        const ContactEvent& e = s.event;
        const bool ballSide = e.self == ball;
        EXPECT_EQ(e.other, ballSide ? floor : ball);
        EXPECT_EQ(e.selfUser, ballSide ? 200u : 100u);
        EXPECT_EQ(e.otherUser, ballSide ? 100u : 200u);
        // Normal points from the other body towards this one.
        EXPECT_NEAR(e.normal.y, ballSide ? 1.0f : -1.0f, 1e-3f);
        EXPECT_NEAR(e.point.y, 0.5f, 0.05f);
        // Dropped 2 m: about 6.3 m/s at impact.
        EXPECT_NEAR(e.relativeSpeed, 6.26f, 0.3f);
    }
}

TEST(PhysicsContacts, BounceAwayReportsTheCollisionExit) {
    PhysicsWorld world;
    const BodyId floor = addBody(world, bodyAt(Shape::box({5, 0.5f, 5}), BodyKind::Static, {}, 1));
    const BodyId ball =
        addBody(world, bodyAt(Shape::sphere(0.5f), BodyKind::Dynamic, {0, 1.2f, 0}, 2));
    auto seen = run(world, 60);
    ASSERT_EQ(count(seen, ContactKind::CollisionEnter, ball), 1);
    world.addImpulse(ball, {0, 8, 0});
    seen = run(world, 20);
    EXPECT_EQ(count(seen, ContactKind::CollisionExit, ball), 1);
    EXPECT_EQ(count(seen, ContactKind::CollisionExit, floor), 1);
}

// A kinematic box is carried through a static trigger, either swept or teleported.
class KinematicThroughTrigger : public testing::TestWithParam<bool> {};

TEST_P(KinematicThroughTrigger, ReportsEnterThenExitForBothSides) {
    const bool teleport = GetParam();
    PhysicsWorld world;
    const BodyId zone =
        addBody(world, triggerAt(Shape::box({1, 1, 1}), BodyKind::Static, {0, 0, 0}, 10));
    const BodyId mover = addBody(
        world, bodyAt(Shape::box({0.25f, 0.25f, 0.25f}), BodyKind::Kinematic, {-4, 0, 0}, 20));

    std::vector<SeenEvent> seen;
    for (int i = 0; i < 80; ++i) {
        const Vec3 target{-4.0f + 0.1f * float(i + 1), 0, 0};
        if (teleport)
            world.setTransform(mover, target, Quat::identity());
        else
            world.moveKinematic(mover, target, Quat::identity());
        world.step(kStep);
        for (const ContactEvent& e : world.contacts())
            seen.push_back({i, e});
    }
    EXPECT_NEAR(world.transform(mover).position.x, 4.0f, 1e-4f);

    ASSERT_EQ(seen.size(), 4u);
    // Enter arrives once the mover's edge (x + 0.25) passes the zone's (-1): target x = -1.2 at
    // step index 27; exit once it is clear of +1 on the far side, step index 52 (x = 1.3).
    for (int i : {0, 1}) {
        EXPECT_EQ(seen[i].event.kind, ContactKind::TriggerEnter);
        EXPECT_NEAR(seen[i].step, 27, 1);
    }
    for (int i : {2, 3}) {
        EXPECT_EQ(seen[i].event.kind, ContactKind::TriggerExit);
        EXPECT_NEAR(seen[i].step, 52, 1);
    }
    // Within a step, events are ordered by the receiving body's id.
    EXPECT_EQ(seen[0].event.self, zone);
    EXPECT_EQ(seen[0].event.other, mover);
    EXPECT_EQ(seen[0].event.otherUser, 20u);
    EXPECT_EQ(seen[1].event.self, mover);
    EXPECT_EQ(seen[1].event.other, zone);
    EXPECT_EQ(seen[1].event.otherUser, 10u);
    EXPECT_EQ(seen[2].event.self, zone);
    EXPECT_EQ(seen[3].event.self, mover);
}

// False runs the swept case and true the teleported one; the lambda turns the value into a
// readable test name.
INSTANTIATE_TEST_SUITE_P(MovedOrTeleported, KinematicThroughTrigger, testing::Bool(),
                         [](const auto& param) { return param.param ? "Teleported" : "Moved"; });

TEST(PhysicsContacts, TriggersSeeStaticBodiesWhenTheTriggerMoves) {
    PhysicsWorld world;
    const BodyId wall =
        addBody(world, bodyAt(Shape::box({0.5f, 2, 2}), BodyKind::Static, {3, 0, 0}, 1));
    const BodyId sensor =
        addBody(world, triggerAt(Shape::sphere(0.5f), BodyKind::Kinematic, {0, 0, 0}, 2));
    world.moveKinematic(sensor, {3, 0, 0}, Quat::identity());
    world.step(kStep);
    ASSERT_EQ(world.contacts().size(), 2u);
    EXPECT_EQ(world.contacts()[0].kind, ContactKind::TriggerEnter);
    EXPECT_EQ(world.contacts()[0].self, wall);
    EXPECT_EQ(world.contacts()[1].self, sensor);
}

// A body resting in a trigger is disabled, or the trigger is.
class DisabledInsideTrigger : public testing::TestWithParam<bool> {};

TEST_P(DisabledInsideTrigger, ReportsTheExitOnceAndThenNothing) {
    const bool disableTheTrigger = GetParam();
    PhysicsWorld world;
    const BodyId zone =
        addBody(world, triggerAt(Shape::box({2, 2, 2}), BodyKind::Static, {0, 0, 0}, 1));
    BodyDesc floating = bodyAt(Shape::sphere(0.5f), BodyKind::Dynamic, {0, 0, 0}, 2);
    floating.useGravity = false;
    const BodyId ball = addBody(world, floating);

    world.step(kStep);
    ASSERT_EQ(world.contacts().size(), 2u);
    EXPECT_EQ(world.contacts()[0].kind, ContactKind::TriggerEnter);

    const BodyId disabled = disableTheTrigger ? zone : ball;
    world.setEnabled(disabled, false);
    EXPECT_FALSE(world.enabled(disabled));
    world.step(kStep);
    ASSERT_EQ(world.contacts().size(), 2u);
    EXPECT_EQ(world.contacts()[0].kind, ContactKind::TriggerExit);
    EXPECT_EQ(world.contacts()[0].self, zone);
    EXPECT_EQ(world.contacts()[0].selfUser, 1u);
    EXPECT_EQ(world.contacts()[1].kind, ContactKind::TriggerExit);
    EXPECT_EQ(world.contacts()[1].self, ball);

    // Nothing more while disabled, even when pushed around inside the other body.
    world.setVelocity(ball, {0.1f, 0, 0});
    world.setTransform(ball, {0.5f, 0, 0}, Quat::identity());
    EXPECT_TRUE(run(world, 30).empty());

    // Back on, it is inside again.
    world.setEnabled(disabled, true);
    world.step(kStep);
    ASSERT_EQ(world.contacts().size(), 2u);
    EXPECT_EQ(world.contacts()[0].kind, ContactKind::TriggerEnter);
}

INSTANTIATE_TEST_SUITE_P(EitherSide, DisabledInsideTrigger, testing::Bool(), [](const auto& param) {
    return param.param ? "TriggerDisabled" : "BodyDisabled";
});

TEST(PhysicsContacts, DestroyingABodyInsideATriggerReportsTheExit) {
    PhysicsWorld world;
    const BodyId zone = addBody(world, triggerAt(Shape::sphere(2), BodyKind::Static, {}, 1));
    BodyDesc floating = bodyAt(Shape::box({0.2f, 0.2f, 0.2f}), BodyKind::Dynamic, {0.5f, 0, 0}, 2);
    floating.useGravity = false;
    const BodyId box = addBody(world, floating);
    world.step(kStep);
    ASSERT_EQ(world.contacts().size(), 2u);
    world.destroy(box);
    EXPECT_FALSE(world.exists(box));
    world.step(kStep);
    ASSERT_EQ(world.contacts().size(), 2u);
    EXPECT_EQ(world.contacts()[0].self, zone);
    EXPECT_EQ(world.contacts()[0].otherUser, 2u);
    EXPECT_EQ(world.contacts()[0].kind, ContactKind::TriggerExit);
}

TEST(PhysicsContacts, LayersThatDoNotCollidePassThrough) {
    PhysicsWorld world;
    BodyDesc floorDesc = bodyAt(Shape::box({5, 0.5f, 5}), BodyKind::Static, {}, 1);
    floorDesc.layer = 2;
    addBody(world, floorDesc);
    BodyDesc ballDesc = bodyAt(Shape::sphere(0.5f), BodyKind::Dynamic, {0, 2, 0}, 2);
    ballDesc.layer = 5;
    const BodyId ball = addBody(world, ballDesc);

    world.setLayerCollision(5, 2, false);
    EXPECT_FALSE(world.layersCollide(2, 5));
    EXPECT_TRUE(world.layersCollide(2, 4));
    EXPECT_TRUE(run(world, 90).empty());
    EXPECT_LT(world.transform(ball).position.y, -3.0f);
}

TEST(PhysicsContacts, KinematicBodiesPushDynamicOnesAndPassThroughStaticOnes) {
    PhysicsWorld world;
    BodyDesc ballDesc = bodyAt(Shape::sphere(0.5f), BodyKind::Dynamic, {2, 0, -1}, 1);
    ballDesc.useGravity = false;
    const BodyId ball = addBody(world, ballDesc);
    const BodyId wall =
        addBody(world, bodyAt(Shape::box({0.1f, 2, 1}), BodyKind::Static, {1, 0, 2}, 2));
    const BodyId paddle =
        addBody(world, bodyAt(Shape::box({0.5f, 0.5f, 2}), BodyKind::Kinematic, {0, 0, 0}, 3));
    std::vector<SeenEvent> seen;
    for (int i = 0; i < 60; ++i) {
        world.moveKinematic(paddle, {0.05f * float(i + 1), 0, 0}, Quat::identity());
        world.step(kStep);
        for (const ContactEvent& e : world.contacts())
            seen.push_back({i, e});
    }
    // The paddle moved at 3 m/s and swept the ball ahead of it.
    EXPECT_GT(world.velocity(ball).x, 2.0f);
    EXPECT_GE(count(seen, ContactKind::CollisionEnter, ball), 1);
    EXPECT_EQ(count(seen, ContactKind::CollisionEnter, wall), 0);
    EXPECT_NEAR(world.transform(paddle).position.x, 3.0f, 1e-4f);
}

// Triggers meet terrain and static meshes through their own overlap test; it must agree with
// the ground wherever the trigger is and whichever body Bullet happens to list first.
struct GroundCase {
    const char* name;
    // True gives the ground as a static triangle mesh, false as a terrain shape; both are made
    // from the same heights.
    bool meshGround;
    // Decides which body gets created first, and with that the order of their ids.
    bool groundFirst;
    Shape sensor;
};

class TriggerOverGround : public testing::TestWithParam<GroundCase> {};

TEST_P(TriggerOverGround, EntersWhenLoweredIntoTheGroundAndExitsWhenRaised) {
    const GroundCase& c = GetParam();
    TerrainDesc desc;
    desc.seed = 9;
    desc.resolution = 33;
    desc.sizeX = desc.sizeZ = 32;
    desc.origin = {-16, 0, -16};
    desc.hillAmplitude = 2;
    const Terrain terrain = Terrain::generate(desc);
    Shape groundShape = Shape::terrainOf(terrain);
    if (c.meshGround) {
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        terrain.toTriangles(vertices, indices);
        groundShape = Shape::mesh(vertices, indices);
    }

    PhysicsWorld world;
    BodyId ground = kNoBody;
    auto makeGround = [&] {
        ground = addBody(world, bodyAt(groundShape, BodyKind::Static, {}, 1));
    };
    if (c.groundFirst) makeGround();
    const float x = 3.3f, z = -5.6f, h = terrain.heightAt(x, z);
    const BodyId sensor =
        addBody(world, triggerAt(c.sensor, BodyKind::Kinematic, {x, h + 3, z}, 2));
    if (!c.groundFirst) makeGround();

    EXPECT_TRUE(run(world, 3).empty());  // 3 m up, clear of the ground
    world.moveKinematic(sensor, {x, h + 0.3f, z}, Quat::identity());
    world.step(kStep);
    ASSERT_EQ(world.contacts().size(), 2u);
    for (const ContactEvent& e : world.contacts()) {
        EXPECT_EQ(e.kind, ContactKind::TriggerEnter);
        // From the ground up towards the sensor, and the reverse for the ground's side.
        EXPECT_GT(e.normal.y * (e.self == sensor ? 1.0f : -1.0f), 0.7f);
    }
    EXPECT_TRUE(run(world, 5).empty());  // staying put, still inside
    world.moveKinematic(sensor, {x, h + 1.2f, z}, Quat::identity());
    world.step(kStep);
    ASSERT_EQ(world.contacts().size(), 2u);
    EXPECT_EQ(world.contacts()[0].kind, ContactKind::TriggerExit);
    EXPECT_EQ(world.contacts()[0].self, std::min(ground, sensor));
}

INSTANTIATE_TEST_SUITE_P(
    GroundsAndOrders, TriggerOverGround,
    testing::Values(GroundCase{"SphereOverTerrain", false, true, Shape::sphere(0.5f)},
                    GroundCase{"SphereCreatedBeforeTerrain", false, false, Shape::sphere(0.5f)},
                    GroundCase{"BoxOverTerrain", false, true, Shape::box({0.5f, 0.5f, 0.5f})},
                    GroundCase{"CapsuleOverMesh", true, true, Shape::capsule(0.4f, 1.0f)},
                    GroundCase{"BoxCreatedBeforeMesh", true, false,
                               Shape::box({0.5f, 0.5f, 0.5f})}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PhysicsContacts, AStaticTriggerTeleportedOntoASleepingBodySeesIt) {
    PhysicsWorld world;
    addBody(world, bodyAt(Shape::box({5, 0.5f, 5}), BodyKind::Static, {}, 1));
    const BodyId crate =
        addBody(world, bodyAt(Shape::box({0.5f, 0.5f, 0.5f}), BodyKind::Dynamic, {0, 1, 0}, 2));
    const BodyId zone =
        addBody(world, triggerAt(Shape::sphere(1), BodyKind::Static, {10, 1, 0}, 3));
    run(world, 300);  // long enough to fall asleep
    world.setTransform(zone, {0, 1, 0}, Quat::identity());
    const auto seen = run(world, 2);
    EXPECT_EQ(count(seen, ContactKind::TriggerEnter, zone), 1);
    EXPECT_EQ(count(seen, ContactKind::TriggerEnter, crate), 1);
}

TEST(PhysicsContacts, ChangingTheLayerMatrixKeepsStandingContactsQuiet) {
    PhysicsWorld world;
    addBody(world, bodyAt(Shape::box({5, 0.5f, 5}), BodyKind::Static, {}, 1));
    const BodyId ball =
        addBody(world, bodyAt(Shape::sphere(0.5f), BodyKind::Dynamic, {0, 1.1f, 0}, 2));
    addBody(world, triggerAt(Shape::sphere(2), BodyKind::Static, {0, 1, 0}, 3));
    ASSERT_EQ(run(world, 30).size(), 4u);  // the ball lands, inside the zone
    world.setLayerCollision(3, 4, false);  // layers nobody here is on
    EXPECT_TRUE(run(world, 30).empty());
    EXPECT_NEAR(world.transform(ball).position.y, 1.0f, 0.02f);
}

// Kinematic walkers on static ground have nothing to pair with, and move without looking for
// pairs; triggers and dynamic bodies that come later must still meet them, where they stand and
// where they walk.
TEST(PhysicsContacts, WalkersAmongWalkersStillMeetTriggersAndBodiesAddedLater) {
    PhysicsWorld world;
    addBody(world, bodyAt(Shape::box({20, 0.5f, 20}), BodyKind::Static, {0, -0.5f, 0}, 1));
    const Shape capsule = Shape::capsule(0.4f, 1.8f);
    const BodyId standing = addBody(world, bodyAt(capsule, BodyKind::Kinematic, {-5, 1, 0}, 2));
    const BodyId walking = addBody(world, bodyAt(capsule, BodyKind::Kinematic, {0, 1, -5}, 3));
    // Two walkers that pass through one another and then part.
    const BodyId passing = addBody(world, bodyAt(capsule, BodyKind::Kinematic, {5, 1, 0}, 4));
    auto walk = [&](int steps) {
        std::vector<SeenEvent> seen;
        for (int i = 0; i < steps; ++i) {
            const Vec3 at = world.transform(walking).position;
            world.moveKinematic(walking, {at.x, at.y, at.z + 0.05f}, Quat::identity());
            const Vec3 other = world.transform(passing).position;
            world.moveKinematic(passing, {other.x - 0.05f, other.y, other.z}, Quat::identity());
            world.step(kStep);
            for (const ContactEvent& e : world.contacts())
                seen.push_back({i, e});
        }
        return seen;
    };
    EXPECT_TRUE(walk(60).empty());  // walkers pass through each other and stand on the ground

    // A zone made where one walker stands and another walks into; a ball in the way of the third.
    const BodyId zone =
        addBody(world, triggerAt(Shape::box({1, 1, 6}), BodyKind::Static, {-5, 1, 0}, 5));
    const BodyId path =
        addBody(world, triggerAt(Shape::box({0.5f, 1, 0.25f}), BodyKind::Static, {0, 1, -1}, 6));
    BodyDesc floating = bodyAt(Shape::sphere(0.3f), BodyKind::Dynamic, {1, 1, 0}, 7);
    floating.useGravity = false;
    const BodyId ball = addBody(world, floating);
    const auto seen = walk(60);
    EXPECT_EQ(count(seen, ContactKind::TriggerEnter, zone), 1);
    EXPECT_EQ(count(seen, ContactKind::TriggerEnter, standing), 1);
    EXPECT_EQ(count(seen, ContactKind::TriggerEnter, path), 1);
    EXPECT_EQ(count(seen, ContactKind::TriggerEnter, walking), 1);
    // Pushed along, the ball may part from the walker and be met again.
    const auto pushed = std::count_if(seen.begin(), seen.end(), [&](const SeenEvent& s) {
        return s.event.kind == ContactKind::CollisionEnter && s.event.self == ball &&
               s.event.other == passing;
    });
    EXPECT_GE(pushed, 1);
    EXPECT_LT(world.transform(ball).position.x, 1.0f);

    // With the triggers and the ball gone, the walkers are on their own again.
    for (BodyId id : {zone, path, ball})
        world.destroy(id);
    run(world, 1);
    EXPECT_TRUE(walk(30).empty());
}
