// A follower covers its path at its speed, only while enabled, and says once when it is done.
#include "game/packages/path_follower.h"

#include "package_test_world.h"

using namespace engine;
using game::PathFollower;
using package_tests::expectNear;

namespace {

// An L of three points: 10 along x, then 5 along z; 15 units, 2.5 s at speed 6.
struct PathFollowerTest : package_tests::PackageWorld {
    GameObject& route = world.createObject("Spline");
    GameObject& runner = world.createObject("Runner");
    PathFollower& follower = runner.add<PathFollower>();
    int endings = 0;

    void SetUp() override {
        const Vec3 at[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 5}};
        for (const Vec3& p : at)
            world.createObject("Point", &route).setPosition(p);
        follower.path = &route;
        follower.onReachedEnd.listeners.push_back([this] { ++endings; });
    }
};

TEST_F(PathFollowerTest, ReachesTheLastPointInDistanceOverSpeedSeconds) {
    runFrames(149);  // one frame short of 2.5 s
    EXPECT_FALSE(follower.finished());
    EXPECT_LT(distance(runner.position(), {10, 0, 5}), 0.2f);
    world.tick();
    EXPECT_TRUE(follower.finished());
    expectNear(runner.position(), {10, 0, 5});
    expectNear(runner.forward(), {0, 0, 1});  // facing the way of the last stretch
    runSeconds(1);
    expectNear(runner.position(), {10, 0, 5});
    EXPECT_EQ(endings, 1);
    EXPECT_FLOAT_EQ(follower.progress(), 1);
}

TEST_F(PathFollowerTest, ProgressIsTheShareOfThePathCovered) {
    runSeconds(1.25);  // 7.5 of 15 units
    EXPECT_NEAR(follower.progress(), 0.5f, 1e-3f);
    expectNear(runner.position(), {7.5f, 0, 0});
    expectNear(runner.forward(), {1, 0, 0});
}

TEST_F(PathFollowerTest, StandsStillWhileDisabledAndGoesOnWhenEnabled) {
    runSeconds(1);
    follower.setEnabled(false);
    const Vec3 stopped = runner.position();
    runSeconds(3);
    expectNear(runner.position(), stopped);
    EXPECT_EQ(endings, 0);
    follower.setEnabled(true);
    runSeconds(1.5);
    EXPECT_TRUE(follower.finished());
    EXPECT_EQ(endings, 1);
}

TEST_F(PathFollowerTest, TheListOfPointsTakesPrecedenceOverThePathObject) {
    GameObject& a = world.createObject("A");
    GameObject& b = world.createObject("B");
    a.setPosition({0, 0, 3});
    b.setPosition({0, 0, 6});
    follower.points = {&a, &b};
    runSeconds(1);
    EXPECT_TRUE(follower.finished());
    expectNear(runner.position(), {0, 0, 6});
}

TEST_F(PathFollowerTest, ALoopingFollowerComesRoundAgainAndNeverEnds) {
    follower.loop = true;
    // Once round the closed L is 15 + the way back from (10, 0, 5) to the start.
    const float lap = 15 + std::sqrt(125.0f);
    runSeconds(lap / 6);
    expectNear(runner.position(), {0, 0, 0}, 0.05f);
    runSeconds(10);
    EXPECT_FALSE(follower.finished());
    EXPECT_EQ(endings, 0);
}

TEST_F(PathFollowerTest, RestartPutsItBackAtTheFirstPoint) {
    runSeconds(3);
    follower.Restart();
    expectNear(runner.position(), {0, 0, 0});
    EXPECT_FALSE(follower.finished());
    runSeconds(2.5);
    EXPECT_TRUE(follower.finished());
    EXPECT_EQ(endings, 2);
}

TEST_F(PathFollowerTest, WithoutPointsItStaysWhereItIs) {
    follower.path = ObjectRef{};
    runner.setPosition({1, 2, 3});
    runSeconds(1);
    expectNear(runner.position(), {1, 2, 3});
    EXPECT_FLOAT_EQ(follower.progress(), 0);
}

}  // namespace
