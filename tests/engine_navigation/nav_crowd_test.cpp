/*
 * Drives a NavCrowd by hand in fixed time steps and checks walking, stopping, teleporting,
 * removal, capacity and repeatability. The fixture gives a test its own crowd, while the mesh
 * under it is built once and shared, so agents never carry over but the ground is the same. A test
 * adds an agent, sets a destination, steps the crowd and then reads position, velocity and path
 * state. Nothing moves between updates, so distances and speeds are judged only after stepping.
 */
#include "nav_test_scene.h"

namespace engine {
namespace {

// Sixty steps make one simulated second, so run(60) is a second of walking.
constexpr float kStep = 1.0f / 60.0f;

class NavCrowdTest : public ::testing::Test {
  protected:
    NavCrowd crowd{nav_test::sharedGroundWithWall()};

    // Steps until the agent reports arrival; the number of steps taken, or -1 past the limit.
    int stepUntilArrived(AgentId id, int limit) {
        // Counting from 1 keeps a successful result positive, which lets callers tell it from -1
        // with a plain "greater than 0".
        for (int step = 1; step <= limit; ++step) {
            crowd.update(kStep);
            if (crowd.arrived(id)) return step;
        }
        return -1;
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i)
            crowd.update(kStep);
    }
};

TEST_F(NavCrowdTest, AgentWalksAroundTheWallAndArrives) {
    AgentId id = crowd.addAgent({-10, 0, 0}, {});
    ASSERT_TRUE(id.valid());
    const Vec3 destination{10, 0, 0};
    ASSERT_TRUE(crowd.setDestination(id, destination));
    EXPECT_TRUE(crowd.hasPath(id));
    EXPECT_FALSE(crowd.arrived(id));

    // By way of the wall's corners the route is about 11.3 + 4 + 11.3 = 26.6 m, so the bound of 22
    // sits between the straight line and the real path.
    crowd.update(kStep);
    // The path bends around the wall, so more is left than the straight 20 m.
    EXPECT_GT(crowd.remainingDistance(id), 22.0f);

    // About 26 m at 3.5 m/s is some 450 steps; allow for turning and slowing down.
    int steps = stepUntilArrived(id, 1200);
    ASSERT_GT(steps, 0) << "stuck at " << crowd.position(id).x << ", " << crowd.position(id).z;
    // 300 steps are 5 s, which at 3.5 m/s cover 17.5 m, less than even the straight line.
    EXPECT_GT(steps, 300) << "faster than the speed allows";
    EXPECT_LE(nav_test::horizontalDistance(crowd.position(id), destination), 0.15f);
    EXPECT_TRUE(crowd.hasPath(id));
    // Arrival may be reported while the agent is still slowing down, so it gets another second
    // before its speed is checked. Arriving does not drop the path.
    run(60);
    EXPECT_LT(crowd.velocity(id).length(), 0.05f);
    EXPECT_TRUE(crowd.arrived(id));
}

TEST_F(NavCrowdTest, ResetPathStopsTheAgentWhereItIs) {
    AgentId id = crowd.addAgent({-20, 0, -20}, {});
    ASSERT_TRUE(crowd.setDestination(id, {20, 0, -20}));
    run(60);
    EXPECT_GT(crowd.velocity(id).length(), 2.0f);

    crowd.resetPath(id);
    EXPECT_FALSE(crowd.hasPath(id));
    EXPECT_FLOAT_EQ(crowd.remainingDistance(id), 0.0f);
    // The first second lets the agent brake; the next one measures whether it still drifts.
    run(60);
    Vec3 stoppedAt = crowd.position(id);
    run(60);
    EXPECT_LT(distance(crowd.position(id), stoppedAt), 0.01f);
    EXPECT_LT(crowd.velocity(id).length(), 0.01f);
    // With no path the remaining distance is 0, yet that must not count as having arrived.
    EXPECT_FALSE(crowd.arrived(id));
    EXPECT_LT(stoppedAt.x, 0.0f) << "it kept going towards the old destination";
}

TEST_F(NavCrowdTest, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    AgentParams params;
    params.stoppingDistance = 3.0f;
    AgentId id = crowd.addAgent({-20, 0, 15}, params);
    const Vec3 destination{0, 0, 15};
    ASSERT_TRUE(crowd.setDestination(id, destination));
    ASSERT_GT(stepUntilArrived(id, 900), 0);
    // The extra second makes the check cover where the agent comes to rest, not just where arrival
    // was first reported. It has to end between 1.5 and 3 m from the destination.
    run(60);
    float left = nav_test::horizontalDistance(crowd.position(id), destination);
    EXPECT_LE(left, 3.0f);
    EXPECT_GT(left, 1.5f);
}

TEST_F(NavCrowdTest, DestinationsAndTeleportsOffTheMeshAreRefused) {
    AgentId id = crowd.addAgent({-10, 0, 10}, {});
    EXPECT_FALSE(crowd.setDestination(id, {300, 0, 300}));
    // This point is over the ground but 60 m up, so height counts as well as the position across
    // the ground.
    EXPECT_FALSE(crowd.setDestination(id, {-10, 60, 10}));
    EXPECT_FALSE(crowd.hasPath(id));
    const Vec3 before = crowd.position(id);
    EXPECT_FALSE(crowd.teleport(id, {300, 0, 300}));
    // Compared exactly: a refused teleport may not shift the agent at all.
    EXPECT_EQ(crowd.position(id), before);
    EXPECT_FALSE(crowd.addAgent({300, 0, 300}, {}).valid());
}

TEST_F(NavCrowdTest, TeleportMovesAtOnceAndKeepsTheDestination) {
    AgentId id = crowd.addAgent({-20, 0, 20}, {});
    const Vec3 destination{-15, 0, 20};
    ASSERT_TRUE(crowd.setDestination(id, destination));
    // A few steps of walking come first, so that the zero velocity after the teleport means
    // something.
    run(10);
    // The target is half a metre above the ground; the agent must be put down on the mesh, near y
    // = 0.
    ASSERT_TRUE(crowd.teleport(id, {10, 0.5f, 20}));
    EXPECT_NEAR(crowd.position(id).x, 10.0f, 0.01f);
    EXPECT_NEAR(crowd.position(id).y, 0.0f, 0.11f);
    EXPECT_EQ(crowd.velocity(id), Vec3{});
    EXPECT_TRUE(crowd.hasPath(id));
    // The walk is now 25 m along z = 20, past the wall's end at z = 8. That takes about 430 steps
    // at 3.5 m/s.
    ASSERT_GT(stepUntilArrived(id, 900), 0);
    EXPECT_LE(nav_test::horizontalDistance(crowd.position(id), destination), 0.15f);
}

TEST_F(NavCrowdTest, RemovedAgentsIdStaysDeadWhenItsSlotIsReused) {
    AgentId first = crowd.addAgent({5, 0, 20}, {});
    crowd.removeAgent(first);
    EXPECT_FALSE(crowd.contains(first));
    AgentId second = crowd.addAgent({6, 0, 20}, {});
    ASSERT_TRUE(second.valid());
    // Both ids name the same slot, so the checks that follow show that an id is told apart by more
    // than its slot.
    EXPECT_EQ(second.slot, first.slot);
    EXPECT_FALSE(crowd.contains(first));
    EXPECT_FALSE(crowd.setDestination(first, {10, 0, 20}));
    // Removing through the dead id must do nothing; if only the slot were looked at, the second
    // agent would vanish.
    crowd.removeAgent(first);
    EXPECT_TRUE(crowd.contains(second));
    EXPECT_EQ(crowd.agentCount(), 1);
}

TEST_F(NavCrowdTest, HoldsAHundredAndTwentyEightAgentsAndRefusesMore) {
    std::vector<AgentId> ids;
    for (int i = 0; i < 128; ++i) {
        // A grid of 16 columns and 8 rows, 2 m apart: agent 17 is in column 1, row 1, at (-20,
        // -20).
        Vec3 at{-22.0f + static_cast<float>(i % 16) * 2.0f, 0,
                -22.0f + static_cast<float>(i / 16) * 2.0f};
        ids.push_back(crowd.addAgent(at, {}));
        ASSERT_TRUE(ids.back().valid()) << "agent " << i;
    }
    // The same point is accepted as a destination just below, so the refusal comes from the number
    // of agents and not from the place.
    EXPECT_FALSE(crowd.addAgent({20, 0, 20}, {}).valid());
    for (AgentId id : ids)
        ASSERT_TRUE(crowd.setDestination(id, {20, 0, 20}));
    run(120);
    int moving = 0;
    for (AgentId id : ids)
        moving += crowd.velocity(id).length() > 0.5f ? 1 : 0;
    // More than half is enough, since agents in a tight crowd may have to wait for their
    // neighbours.
    EXPECT_GT(moving, 64);
}

TEST(NavCrowdDeterminism, SameCallsGiveTheSamePositions) {
    auto simulate = [] {
        NavCrowd crowd(nav_test::sharedGroundWithWall());
        std::vector<AgentId> ids;
        for (int i = 0; i < 12; ++i) {
            // Agents start in a column west of the wall and aim for mirrored places east of it:
            // the first goes from z = -11 to z = 11, the last the other way. Their routes cross,
            // which brings avoidance into the comparison.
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
    // Two separate crowds are compared without any tolerance, so even a difference in rounding
    // fails.
    EXPECT_EQ(simulate(), simulate());
}

TEST_F(NavCrowdTest, UnreachableDestinationIsApproachedButNeverReached) {
    AgentId id = crowd.addAgent({-10, 0, 0}, {});
    // On top of the wall, which nothing climbs onto.
    const Vec3 top{0, 3, 0};
    // The call succeeds although no route leads there, because the wall's top has mesh of its own.
    ASSERT_TRUE(crowd.setDestination(id, top));
    run(600);
    EXPECT_TRUE(crowd.hasPath(id));
    EXPECT_FALSE(crowd.arrived(id));
    EXPECT_LT(nav_test::horizontalDistance(crowd.position(id), {-2, 0, 0}), 1.5f)
        << "it should wait at the foot of the wall";
    // The agent stands at the end of a partial path, but the distance still reflects the gap to
    // the real destination.
    EXPECT_GT(crowd.remainingDistance(id), 2.0f);
}

}  // namespace
}  // namespace engine
