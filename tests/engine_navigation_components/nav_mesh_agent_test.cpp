// Agents walk their objects over the scene's mesh: around obstacles to their destinations,
// turning (or not) as they go, stopping when told, and leaving the crowd with their objects.
#include <gtest/gtest.h>

#include "nav_scene.h"

using namespace engine;
using namespace engine::navc_test;

namespace {

// The two points are 16 m apart in a straight line, with the wall between them.
constexpr Vec3 kWest{-8, 0, 0};
constexpr Vec3 kEast{8, 0, 0};

// The scene is loaded before the test body runs, so agents added there find a mesh ready. Tests
// that need to act before loading make a NavScene of their own.
struct AgentWalk : ::testing::Test {
    NavScene scene;
    AgentWalk() { scene.load(); }
};

}  // namespace

TEST_F(AgentWalk, AnAgentWalksAroundTheWallToItsDestinationStayingOnTheGround) {
    NavMeshAgent& a = scene.agent("Goat", kWest);
    ASSERT_TRUE(a.isOnNavMesh());
    ASSERT_TRUE(a.setDestination(kEast));
    EXPECT_TRUE(a.hasPath());
    EXPECT_EQ(a.destination(), kEast);
    // Around the wall is longer than straight across.
    scene.run(1);
    EXPECT_GT(a.remainingDistance(), 16.5f);
    GameObject& goat = a.gameObject();
    bool arrived = false;
    // At 60 frames a second this allows 20 seconds, and the loop ends early on arrival.
    for (int frame = 0; frame < 60 * 20 && !arrived; ++frame) {
        scene.run(1);
        // Checked on every frame, because an agent that cut through the wall would also arrive.
        EXPECT_FALSE(insideWallFootprint(goat.position())) << "frame " << frame;
        EXPECT_NEAR(goat.position().y, 0, 0.3f) << "frame " << frame;
        arrived = a.arrived();
    }
    ASSERT_TRUE(arrived);
    EXPECT_LT(horizontalDistance(goat.position(), kEast), 0.3f);
    EXPECT_LT(a.remainingDistance(), 0.3f);
}

TEST_F(AgentWalk, WithAutomaticTurningOnTheObjectFacesTheWayItWalks) {
    NavMeshAgent& a = scene.agent("Goat", {-8, 0, 10});
    GameObject& goat = a.gameObject();
    goat.setRotation(Quat::angleAxis(180, Vec3::up()));  // facing away from where it will go
    ASSERT_TRUE(a.setDestination({8, 0, 10}));
    // 180 degrees at 120 degrees a second: after half a second it is still turning.
    scene.run(30);
    // A dot product of 0.9 is an angle of about 26 degrees, so the goat must still be further off
    // than that.
    EXPECT_LT(dot(goat.forward(), {1, 0, 0}), 0.9f);
    scene.run(60);
    Vec3 heading = a.velocity().normalized();
    // A direction taken from a velocity near zero would mean nothing, so the agent has to be
    // really walking.
    ASSERT_GT(a.velocity().length(), 1.0f);
    // The facing may differ from the walking direction by about 11 degrees at most.
    EXPECT_GT(dot(goat.forward(), heading), 0.98f);
    EXPECT_NEAR(goat.up().y, 1, 1e-4f);  // turned about the vertical only
}

TEST_F(AgentWalk, WithAutomaticTurningOffTheObjectKeepsFacingWhereItWas) {
    // Backing away: the animal walks off west while facing east at the player.
    NavMeshAgent& a = scene.agent("Wolf", {-4, 0, 10}, /*updateRotation=*/false);
    GameObject& wolf = a.gameObject();
    Quat facingEast = Quat::angleAxis(90, Vec3::up());
    wolf.setRotation(facingEast);
    ASSERT_TRUE(a.setDestination({-12, 0, 10}));
    ASSERT_TRUE(scene.runUntilArrived(a, 60 * 10));
    EXPECT_LT(horizontalDistance(wolf.position(), {-12, 0, 10}), 0.3f);
    // 0.9999 allows less than one degree, so any turning during the walk would show.
    EXPECT_GT(dot(wolf.forward(), {1, 0, 0}), 0.9999f);
}

TEST_F(AgentWalk, ResetPathStopsTheAgentAtOnceShortOfItsDestination) {
    NavMeshAgent& a = scene.agent("Goat", {-8, 0, 10});
    ASSERT_TRUE(a.setDestination({8, 0, 10}));
    scene.run(60);
    ASSERT_GT(a.velocity().length(), 1.0f);
    const Vec3 stopped = a.gameObject().position();
    a.resetPath();
    EXPECT_FALSE(a.hasPath());
    scene.run(1);
    EXPECT_LT(a.velocity().length(), 0.01f);
    scene.run(30);
    EXPECT_LT(distance(a.gameObject().position(), stopped), 0.01f);
    EXPECT_GT(horizontalDistance(stopped, {8, 0, 10}), 5.0f);
    EXPECT_FALSE(a.arrived());
}

TEST_F(AgentWalk, DeactivatingTheObjectTakesTheAgentOutOfTheCrowdUntilItIsActiveAgain) {
    NavMeshAgent& a = scene.agent("Goat", kWest);
    // The second agent stays throughout, so the counts show that exactly one leaves and comes
    // back.
    scene.agent("Other", {-8, 0, 10});
    ASSERT_EQ(scene.nav.agentsInCrowd(), 2);
    ASSERT_TRUE(a.setDestination({-8, 0, -10}));
    scene.run(10);
    GameObject& goat = a.gameObject();
    goat.setActive(false);
    EXPECT_EQ(scene.nav.agentsInCrowd(), 1);
    EXPECT_FALSE(a.isOnNavMesh());
    Vec3 left = goat.position();
    scene.run(30);
    // Compared exactly: while inactive the object must not be moved at all, although it was on its
    // way somewhere.
    EXPECT_EQ(goat.position(), left);

    goat.setActive(true);
    EXPECT_EQ(scene.nav.agentsInCrowd(), 2);
    EXPECT_TRUE(a.isOnNavMesh());
    // The agent rejoins where the object stands, not where it was first placed.
    EXPECT_LT(horizontalDistance(goat.position(), left), 0.05f);

    // Switching off the component alone has the same effect as deactivating its object.
    a.setEnabled(false);
    EXPECT_EQ(scene.nav.agentsInCrowd(), 1);
    // The agent has to be back in the crowd first, or destroying the object would have nothing to
    // take out.
    a.setEnabled(true);
    scene.world.destroy(goat);
    scene.run(1);
    EXPECT_EQ(scene.nav.agentsInCrowd(), 1);
}

TEST_F(AgentWalk, MovingTheObjectByCodeTakesTheAgentAlong) {
    NavMeshAgent& a = scene.agent("Goat", kWest);
    ASSERT_TRUE(a.setDestination({-8, 0, 10}));
    scene.run(5);
    // The object is moved directly, without warp, so the agent has to notice the new position by
    // itself on the next frame.
    a.gameObject().setPosition({8, 0, -10});
    scene.run(1);
    // The tolerance leaves room for the walking done in that one frame.
    EXPECT_LT(horizontalDistance(a.gameObject().position(), {8, 0, -10}), 0.2f);
    // Still heading for the same destination, now from the other side.
    ASSERT_TRUE(scene.runUntilArrived(a, 60 * 20));
    EXPECT_LT(horizontalDistance(a.gameObject().position(), {-8, 0, 10}), 0.3f);
}

TEST_F(AgentWalk, WarpPlacesTheAgentAtOnceAndRefusesPointsOffTheMesh) {
    NavMeshAgent& a = scene.agent("Goat", kWest);
    // The point is half a metre up; the object must be set down on the ground.
    EXPECT_TRUE(a.warp({5, 0.5f, 5}));
    EXPECT_LT(horizontalDistance(a.gameObject().position(), {5, 0, 5}), 0.05f);
    EXPECT_NEAR(a.gameObject().position().y, 0, 0.3f);
    EXPECT_FALSE(a.warp({200, 0, 200}));
    // The refused warp leaves the object where the first one put it.
    EXPECT_LT(horizontalDistance(a.gameObject().position(), {5, 0, 5}), 0.05f);
    EXPECT_FALSE(a.setDestination({200, 0, 200}));
}

TEST_F(AgentWalk, SetSpeedChangesHowFastTheAgentWalks) {
    NavMeshAgent& a = scene.agent("Goat", {-8, 0, 10});
    a.setSpeed(1.5f);
    ASSERT_TRUE(a.setDestination({8, 0, 10}));
    // In these 2 seconds the agent covers at most 3 m of the 16, and the 2 seconds at speed 5 add
    // about 10. It is therefore still under way at both measurements.
    scene.run(120);
    EXPECT_NEAR(a.velocity().length(), 1.5f, 0.1f);
    // Writing the field directly must work as well as calling setSpeed, and in the middle of a
    // walk.
    a.speed = 5;  // as content or code writes the field
    scene.run(120);
    EXPECT_NEAR(a.velocity().length(), 5.0f, 0.2f);
}

TEST(NavMeshAgentBeforeTheMesh, AnAgentEnabledBeforeTheSceneLoadedJoinsWhenTheMeshIsBuilt) {
    NavScene scene;
    scene.ground();
    scene.wall();
    // Created above the ground while there is no mesh yet, so the agent can neither stand on one
    // nor take a destination.
    NavMeshAgent& a = scene.agent("Goat", {-8, 1.5f, 3});
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.setDestination(kEast));
    // This builds the mesh and lets the waiting agent join, which also brings it down from 1.5 m
    // to the ground.
    scene.world.notifySceneLoaded();
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_NEAR(a.gameObject().position().y, 0, 0.3f);
    EXPECT_TRUE(a.setDestination(kEast));
}

TEST(NavMeshAgentBeforeTheMesh, AnAgentWithoutAutoPlaceWaitsForWarp) {
    NavScene scene;
    scene.load();
    scene.world.beginBatch();
    auto& o = scene.world.createObject("Held");
    // The field has to be false before the agent would place itself, so it is set inside the
    // batch.
    o.add<NavMeshAgent>().autoPlace = false;
    scene.world.endBatch();
    auto& a = *o.get<NavMeshAgent>();
    EXPECT_FALSE(a.isOnNavMesh());
    // With autoPlace off, warp is what puts the agent on the mesh.
    ASSERT_TRUE(a.warp({4, 0, 4}));
    EXPECT_TRUE(a.isOnNavMesh());
}

TEST(NavMeshAgentBeforeTheMesh, AnAgentWithoutANavigationSystemStandsStillSafely) {
    // A bare world without a navigation system: requests must return false, while resetPath and a
    // tick must simply do nothing to the object.
    World world;
    auto& o = world.createObject("Goat");
    auto& a = o.add<NavMeshAgent>();
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.setDestination({1, 0, 1}));
    EXPECT_FALSE(a.warp({1, 0, 1}));
    a.resetPath();
    world.tick();
    EXPECT_EQ(o.position(), Vec3{});
}

TEST(NavMeshAgentWithABody, AnAnimalWithItsOwnBodyStillWalksToItsDestination) {
    // A kinematic body is moved by code, while the other kind is also subject to the physics
    // simulation; the agent has to reach its goal with either.
    for (bool kinematic : {true, false}) {
        NavScene scene;
        GameObject& ground = scene.ground();
        // Gives the ground a collider, so that the body that is not kinematic has something to
        // stand on.
        ground.add<TerrainCollider>();
        scene.wall();
        scene.world.notifySceneLoaded();
        scene.world.beginBatch();
        auto& o = scene.world.createObject("Wolf");
        o.setPosition(kWest);
        o.add<CapsuleCollider>().center = {0, 1, 0};
        auto& body = o.add<Rigidbody>();
        body.isKinematic = kinematic;
        // With all three rotations locked, physics cannot tip the animal over as it walks.
        body.constraints = {"rotationX", "rotationY", "rotationZ"};
        auto& a = o.add<NavMeshAgent>();
        scene.world.endBatch();
        ASSERT_TRUE(a.setDestination(kEast));
        EXPECT_TRUE(scene.runUntilArrived(a, 60 * 20)) << "kinematic " << kinematic;
        EXPECT_LT(horizontalDistance(o.position(), kEast), 0.3f) << "kinematic " << kinematic;
    }
}

TEST(AgentCrowd, ACrowdLargerThanTheFirstRoomTakesEveryAgentAndTheyStillWalkWhereTheyWereSent) {
    // Agents enabled before the scene loads size the crowd; those enabled after it make it grow.
    NavScene scene;
    scene.ground();
    scene.wall();
    std::vector<NavMeshAgent*> agents;
    auto place = [&](int i) {
        // Rows of 13 agents, 1.2 m apart: agent 14 is in column 1, row 1, at (-16.8, -16.8).
        const Vec3 at{-18.0f + 1.2f * float(i % 13), 0, -18.0f + 1.2f * float(i / 13)};
        agents.push_back(&scene.agent(("A" + std::to_string(i)).c_str(), at));
    };
    // The walker counts as the first agent, so the loop starts at 1 and 150 agents are there when
    // the scene loads.
    NavMeshAgent& first = scene.agent("Walker", {10, 0, -18});
    for (int i = 1; i < 150; ++i)
        place(i);
    scene.world.notifySceneLoaded();
    ASSERT_EQ(scene.nav.agentsInCrowd(), 150);
    // The destination is set before the crowd has to grow, so the later checks show that growing
    // keeps it.
    ASSERT_TRUE(first.setDestination({16, 0, 16}));
    scene.run(30);
    // 250 more agents bring the total to 400.
    for (int i = 150; i < 400; ++i)
        place(i);
    scene.run(1);
    EXPECT_EQ(scene.nav.agentsInCrowd(), 400);
    for (NavMeshAgent* a : agents)
        EXPECT_TRUE(a->isOnNavMesh()) << a->gameObject().path();
    // Growing must not cost an agent its path; the walker then goes on without being sent again.
    EXPECT_TRUE(first.hasPath());
    EXPECT_TRUE(scene.runUntilArrived(first, 60 * 20));
    EXPECT_LT(horizontalDistance(first.gameObject().position(), {16, 0, 16}), 0.3f);
}

TEST(AgentAlone, WithAvoidanceOffAgentsPassThroughOneAnotherAndSwitchingItOnJoinsTheCrowd) {
    NavScene scene;
    scene.load();
    NavMeshAgent& west = scene.agent("West", {-8, 0, 12});
    NavMeshAgent& east = scene.agent("East", {8, 0, 12});
    west.avoidOthers = false;
    east.avoidOthers = false;
    // The changed fields take effect with the next frame, after which both agents are counted as
    // following alone and the crowd is empty.
    scene.run(1);
    EXPECT_EQ(scene.nav.agentsFollowingAlone(), 2);
    EXPECT_EQ(scene.nav.agentsInCrowd(), 0);
    // They swap places along the same line, z = 12, and so meet head-on.
    ASSERT_TRUE(west.setDestination({8, 0, 12}));
    ASSERT_TRUE(east.setDestination({-8, 0, 12}));
    float widestSidestep = 0;
    for (int frame = 0; frame < 60 * 8 && !(west.arrived() && east.arrived()); ++frame) {
        scene.run(1);
        // Keeps the largest distance from the line over the whole walk, since a sidestep in the
        // middle would be gone by the end.
        widestSidestep = std::max(widestSidestep, std::abs(west.gameObject().position().z - 12));
    }
    EXPECT_TRUE(west.arrived() && east.arrived());
    EXPECT_LT(widestSidestep, 0.01f) << "it stepped aside for the other";

    // Back into the crowd where it stands, still going where it was sent.
    west.avoidOthers = true;
    // The destination is given before the frame that moves the agent into the crowd, so the path
    // has to survive the change.
    ASSERT_TRUE(west.setDestination({-8, 0, 12}));
    scene.run(1);
    EXPECT_EQ(scene.nav.agentsInCrowd(), 1);
    EXPECT_EQ(scene.nav.agentsFollowingAlone(), 1);
    EXPECT_TRUE(west.hasPath());
    EXPECT_TRUE(scene.runUntilArrived(west, 60 * 10));
    EXPECT_LT(horizontalDistance(west.gameObject().position(), {-8, 0, 12}), 0.3f);
}
