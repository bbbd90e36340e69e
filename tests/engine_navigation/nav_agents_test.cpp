// What every group of agents promises, for the crowd and for the path followers alike, then
// what is each one's own.
#include "nav_test_scene.h"

namespace engine {
namespace {

// Walks agents over a ground with a wall and checks movement, arrival, refusals and the reuse of
// ids. The typed suite runs each shared test once per group type, so those tests use just the
// interface both types offer. A test adds agents, gives them destinations and then steps the group
// by this fixed time, so 60 steps are one second. Tests that use one of the two aliases cover what
// differs: how many agents fit and what happens when two meet.
constexpr float kStep = 1.0f / 60.0f;

// The typed tests reach these members through this->, because their base class depends on the type
// parameter; the TEST_F tests name a concrete group and need no such prefix.
template <class Group>
class NavAgentsTest : public ::testing::Test {
  protected:
    // Googletest makes a new fixture for each test, so every test starts with a group without
    // agents.
    Group group{nav_test::sharedGroundWithWall()};

    // Steps until the agent reports arrival; the number of steps taken, or -1 past the limit.
    int stepUntilArrived(AgentId id, int limit) {
        // Counts from 1, so any result above 0 means arrival, which is how the callers test it.
        for (int step = 1; step <= limit; ++step) {
            group.update(kStep);
            if (group.arrived(id)) return step;
        }
        return -1;
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i)
            group.update(kStep);
    }
};

using Groups = ::testing::Types<NavCrowd, NavPathFollowers>;
TYPED_TEST_SUITE(NavAgentsTest, Groups);

using NavCrowdTest = NavAgentsTest<NavCrowd>;
using NavPathFollowersTest = NavAgentsTest<NavPathFollowers>;

TYPED_TEST(NavAgentsTest, AgentWalksAroundTheWallAndArrives) {
    AgentId id = this->group.addAgent({-10, 0, 0}, {});
    ASSERT_TRUE(id.valid());
    const Vec3 destination{10, 0, 0};
    ASSERT_TRUE(this->group.setDestination(id, destination));
    EXPECT_TRUE(this->group.hasPath(id));
    EXPECT_FALSE(this->group.arrived(id));

    this->group.update(kStep);
    // The path bends around the wall, so more is left than the straight 20 m.
    EXPECT_GT(this->group.remainingDistance(id), 22.0f);

    // About 26 m at 3.5 m/s is some 450 steps; allow for turning and slowing down.
    int steps = this->stepUntilArrived(id, 1200);
    ASSERT_GT(steps, 0) << "stuck at " << this->group.position(id).x << ", "
                        << this->group.position(id).z;
    // Even the straight 20 m take 20 / 3.5 = 5.7 s, about 343 steps, so arriving within 300 would
    // mean moving too fast.
    EXPECT_GT(steps, 300) << "faster than the speed allows";
    EXPECT_LE(horizontalDistance(this->group.position(id), destination), 0.15f);
    // Arriving does not clear the path; only the agent's motion ends.
    EXPECT_TRUE(this->group.hasPath(id));
    // Arrival may be reported while the agent still has some speed, so it gets a second to settle
    // before the velocity check.
    this->run(60);
    EXPECT_LT(this->group.velocity(id).length(), 0.05f);
    EXPECT_TRUE(this->group.arrived(id));
}

TYPED_TEST(NavAgentsTest, ResetPathStopsTheAgentWhereItIs) {
    AgentId id = this->group.addAgent({-20, 0, -20}, {});
    ASSERT_TRUE(this->group.setDestination(id, {20, 0, -20}));
    this->run(60);
    EXPECT_GT(this->group.velocity(id).length(), 2.0f);

    const Vec3 stoppedAt = this->group.position(id);
    this->group.resetPath(id);
    EXPECT_FALSE(this->group.hasPath(id));
    EXPECT_FLOAT_EQ(this->group.remainingDistance(id), 0.0f);
    EXPECT_LT(this->group.velocity(id).length(), 0.01f);
    // At once, not eased down: not a centimetre of coasting in the next frame or after.
    this->run(1);
    EXPECT_LT(distance(this->group.position(id), stoppedAt), 0.01f);
    this->run(120);
    EXPECT_LT(distance(this->group.position(id), stoppedAt), 0.01f);
    EXPECT_LT(this->group.velocity(id).length(), 0.01f);
    EXPECT_FALSE(this->group.arrived(id));
    EXPECT_LT(stoppedAt.x, 0.0f) << "it kept going towards the old destination";
}

TYPED_TEST(NavAgentsTest, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    AgentParams params;
    params.stoppingDistance = 3.0f;
    AgentId id = this->group.addAgent({-20, 0, 15}, params);
    const Vec3 destination{0, 0, 15};
    ASSERT_TRUE(this->group.setDestination(id, destination));
    ASSERT_GT(this->stepUntilArrived(id, 900), 0);
    this->run(60);
    float left = horizontalDistance(this->group.position(id), destination);
    EXPECT_LE(left, 3.0f);
    // The lower bound catches an agent that reports arrival at 3 m and then walks on to the
    // destination.
    EXPECT_GT(left, 1.5f);
}

TYPED_TEST(NavAgentsTest, DestinationsAndTeleportsOffTheMeshAreRefused) {
    AgentId id = this->group.addAgent({-10, 0, 10}, {});
    EXPECT_FALSE(this->group.setDestination(id, {300, 0, 300}));
    // The same x and z as the agent, but 60 m up: height counts when a point is matched to the
    // mesh.
    EXPECT_FALSE(this->group.setDestination(id, {-10, 60, 10}));
    EXPECT_FALSE(this->group.hasPath(id));
    const Vec3 before = this->group.position(id);
    EXPECT_FALSE(this->group.teleport(id, {300, 0, 300}));
    EXPECT_EQ(this->group.position(id), before);
    EXPECT_FALSE(this->group.addAgent({300, 0, 300}, {}).valid());
}

TYPED_TEST(NavAgentsTest, TeleportMovesAtOnceAndKeepsTheDestination) {
    AgentId id = this->group.addAgent({-20, 0, 20}, {});
    const Vec3 destination{-15, 0, 20};
    ASSERT_TRUE(this->group.setDestination(id, destination));
    // Gets the agent moving, so that the zero velocity below is the work of the teleport.
    this->run(10);
    ASSERT_TRUE(this->group.teleport(id, {10, 0.5f, 20}));
    EXPECT_NEAR(this->group.position(id).x, 10.0f, 0.01f);
    // The target was half a metre up; the agent is set down on the mesh, not left at the height
    // asked for.
    EXPECT_NEAR(this->group.position(id).y, 0.0f, 0.11f);
    EXPECT_EQ(this->group.velocity(id), Vec3{});
    EXPECT_TRUE(this->group.hasPath(id));
    ASSERT_GT(this->stepUntilArrived(id, 900), 0);
    EXPECT_LE(horizontalDistance(this->group.position(id), destination), 0.15f);
}

TYPED_TEST(NavAgentsTest, RemovedAgentsIdStaysDeadWhenItsSlotIsReused) {
    AgentId first = this->group.addAgent({5, 0, 20}, {});
    this->group.removeAgent(first);
    EXPECT_FALSE(this->group.contains(first));
    AgentId second = this->group.addAgent({6, 0, 20}, {});
    ASSERT_TRUE(second.valid());
    // Both ids share a slot, so contains must tell them apart by something more than the slot
    // number.
    EXPECT_EQ(second.slot, first.slot);
    EXPECT_FALSE(this->group.contains(first));
    EXPECT_FALSE(this->group.setDestination(first, {10, 0, 20}));
    // Removing a dead id again must do nothing; going by the slot alone, it would take out the
    // second agent.
    this->group.removeAgent(first);
    EXPECT_TRUE(this->group.contains(second));
    EXPECT_EQ(this->group.agentCount(), 1);
}

TEST_F(NavCrowdTest, HoldsAHundredAndTwentyEightAgentsAndRefusesMore) {
    std::vector<AgentId> ids;
    for (int i = 0; i < 128; ++i) {
        // Sixteen to a row and eight rows, two metres apart: x runs from -22 to 8, z from -22 to
        // -8.
        Vec3 at{-22.0f + static_cast<float>(i % 16) * 2.0f, 0,
                -22.0f + static_cast<float>(i / 16) * 2.0f};
        ids.push_back(group.addAgent(at, {}));
        ASSERT_TRUE(ids.back().valid()) << "agent " << i;
    }
    // The same point is accepted as a destination just below, so it is the full group that refuses
    // here and not the place.
    EXPECT_FALSE(group.addAgent({20, 0, 20}, {}).valid());
    for (AgentId id : ids)
        ASSERT_TRUE(group.setDestination(id, {20, 0, 20}));
    run(120);
    int moving = 0;
    for (AgentId id : ids)
        moving += group.velocity(id).length() > 0.5f ? 1 : 0;
    // Asks for more than half only, as agents crowding towards one point can hold each other up.
    EXPECT_GT(moving, 64);
}

TYPED_TEST(NavAgentsTest, SameCallsGiveTheSamePositions) {
    // Each call builds its own group, so the second run takes over no agents from the first.
    auto simulate = [] {
        TypeParam crowd(nav_test::sharedGroundWithWall());
        std::vector<AgentId> ids;
        for (int i = 0; i < 12; ++i) {
            // Twelve agents in a column, each sent to the mirrored z on the far side (-11 goes to
            // 11), so their ways cross.
            ids.push_back(crowd.addAgent({-15.0f, 0, -11.0f + 2.0f * static_cast<float>(i)}, {}));
            crowd.setDestination(ids.back(), {15.0f, 0, 11.0f - 2.0f * static_cast<float>(i)});
        }
        for (int step = 0; step < 240; ++step)
            crowd.update(kStep);
        std::vector<Vec3> positions;
        for (AgentId id : ids)
            positions.push_back(crowd.position(id));
        return positions;
    };
    // Compares exactly, without a tolerance: the same calls must give equal floats.
    EXPECT_EQ(simulate(), simulate());
}

TYPED_TEST(NavAgentsTest, UnreachableDestinationIsApproachedButNeverReached) {
    AgentId id = this->group.addAgent({-10, 0, 0}, {});
    // On top of the wall, which nothing climbs onto.
    const Vec3 top{0, 3, 0};
    // Accepted, unlike a point off the mesh: this one can be found on it, but no route leads
    // there.
    ASSERT_TRUE(this->group.setDestination(id, top));
    // Ten seconds for the 8 m to the wall, which take about 2.3 s, so the agent has long been
    // waiting when it is checked.
    this->run(600);
    EXPECT_TRUE(this->group.hasPath(id));
    EXPECT_FALSE(this->group.arrived(id));
    EXPECT_LT(horizontalDistance(this->group.position(id), {-2, 0, 0}), 1.5f)
        << "it should wait at the foot of the wall";
    // The distance does not fall to 0 at the end of the reachable part, which would look like an
    // arrival.
    EXPECT_GT(this->group.remainingDistance(id), 2.0f);
}

// Two agents sent along one line towards each other: crowd agents step aside, followers walk
// straight through. The widest step aside either made.
template <class Group>
float widestSidestepOfTwoWalkingHeadOn(Group& group) {
    AgentId west = group.addAgent({-12, 0, 16}, {});
    AgentId east = group.addAgent({12, 0, 16}, {});
    group.setDestination(west, {12, 0, 16});
    group.setDestination(east, {-12, 0, 16});
    float widest = 0;
    // The 24 m take about 6.9 s at 3.5 m/s, so ten seconds leave room for the detour.
    for (int step = 0; step < 60 * 10; ++step) {
        group.update(kStep);
        // Taken at every step, since the agents end on the line z = 16 again and the final
        // positions would hide the sidestep.
        widest = std::max(
            {widest, std::abs(group.position(west).z - 16), std::abs(group.position(east).z - 16)});
    }
    EXPECT_TRUE(group.arrived(west) && group.arrived(east));
    return widest;
}

TEST_F(NavCrowdTest, AgentsWalkingHeadOnStepAside) {
    EXPECT_GT(widestSidestepOfTwoWalkingHeadOn(group), 0.3f);
}

TEST_F(NavPathFollowersTest, AgentsWalkingHeadOnPassThroughEachOther) {
    EXPECT_LT(widestSidestepOfTwoWalkingHeadOn(group), 0.01f);
}

TEST_F(NavPathFollowersTest, HoldsAThousandAgentsThatAllWalkAndSlowToAStopAtTheirEnds) {
    // A block of them west of the wall, each sent 10 m north.
    std::vector<AgentId> ids;
    for (int i = 0; i < 1000; ++i) {
        // Forty to a row and 25 rows: x from -22 to -4.45, z from -22 to -12.4.
        const Vec3 at{-22.0f + 0.45f * static_cast<float>(i % 40), 0,
                      -22.0f + 0.4f * static_cast<float>(i / 40)};
        ids.push_back(group.addAgent(at, {}));
        ASSERT_TRUE(ids.back().valid()) << "agent " << i;
        ASSERT_TRUE(group.setDestination(ids.back(), at + Vec3{0, 0, 10}));
    }
    EXPECT_EQ(group.agentCount(), 1000);
    run(60);
    int atFullSpeed = 0;
    for (AgentId id : ids)
        atFullSpeed += std::abs(group.velocity(id).length() - 3.5f) < 0.01f ? 1 : 0;
    // All of them, not just most: neighbours less than half a metre apart do not slow each other
    // down.
    EXPECT_EQ(atFullSpeed, 1000);
    // Makes 300 steps, or 5 s, in all; 10 m take about 2.9 s at full speed, which leaves some two
    // seconds for slowing to a stop.
    run(240);
    for (AgentId id : ids) {
        ASSERT_TRUE(group.arrived(id));
        ASSERT_LT(group.velocity(id).length(), 0.01f);
    }
}

}  // namespace
}  // namespace engine
