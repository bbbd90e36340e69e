// The navigation system builds a mesh from the loaded scene, answers point queries on it,
// keeps built meshes on disk and lets go of everything when the scene unloads.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/log.h"
#include "nav_scene.h"

using namespace engine;
using namespace engine::navc_test;

// The mesh is built when notifySceneLoaded() runs, not when the terrain is added. Before that call
// a query still answers, with NotFound, so callers may ask at any time.
TEST(NavigationSystem, HasNoMeshUntilTheSceneHasLoaded) {
    NavScene scene;
    scene.ground();
    EXPECT_FALSE(scene.nav.hasMesh());
    EXPECT_EQ(scene.nav.findNearest({0, 0, 0}, 5).status, NavStatus::NotFound);
    scene.world.notifySceneLoaded();
    EXPECT_TRUE(scene.nav.hasMesh());
}

TEST(NavigationSystem, FindsGroundNearTheTerrainButNotFarAboveItNorInsideTheWall) {
    NavScene scene;
    scene.load();
    // Each NotFound case is decided by the radius. From y = 30 a reach of 2 ends at y = 28, x = 80
    // lies 60 m past the terrain's edge at x = 20, and from the wall's top at y = 3 a reach of 0.5
    // misses the ground. The wall carries no tag that would make its own top walkable.
    struct Case {
        const char* where;
        Vec3 point;
        float radius;
        NavStatus expected;
    } cases[] = {
        {"on the ground", {5, 0, 5}, 1, NavStatus::Found},
        {"just above the ground", {-7, 1, 3}, 2, NavStatus::Found},
        {"high in the air", {5, 30, 5}, 2, NavStatus::NotFound},
        {"beyond the edge", {80, 0, 0}, 2, NavStatus::NotFound},
        {"on top of the wall", {0, 3, 0}, 0.5f, NavStatus::NotFound},
    };
    for (const Case& c : cases) {
        NavPoint p = scene.nav.findNearest(c.point, c.radius);
        EXPECT_EQ(p.status, c.expected) << c.where;
        // The position is checked for Found alone; the test relies on nothing about it otherwise.
        // The height may be 0.3 m off the flat ground, but the point must still lie within the
        // radius asked for.
        if (p.status == NavStatus::Found) {
            EXPECT_NEAR(p.position.y, 0, 0.3f) << c.where;
            EXPECT_LE(distance(p.position, c.point), c.radius) << c.where;
        }
    }
}

// Rock and Crate have the same size and differ in the tag, so the tag alone explains the two
// answers. Both tops are at 0.5 + 0.5 = 1. A query at y = 1.2 with radius 0.5 reaches down to 0.7,
// so the ground at 0 cannot answer in place of a top.
TEST(NavigationSystem, AStoneTaggedBoxLendsItsTopAsGround) {
    NavScene scene;
    scene.ground();
    scene.box("Rock", {8, 0.5f, 8}, {6, 1, 6}, "Stone");
    scene.box("Crate", {-8, 0.5f, -8}, {6, 1, 6});
    scene.world.notifySceneLoaded();
    NavPoint onRock = scene.nav.findNearest({8, 1.2f, 8}, 0.5f);
    ASSERT_EQ(onRock.status, NavStatus::Found);
    EXPECT_NEAR(onRock.position.y, 1, 0.3f);
    EXPECT_EQ(scene.nav.findNearest({-8, 1.2f, -8}, 0.5f).status, NavStatus::NotFound);
}

// Both shapes stand on the ground: the sphere spans y 0 to 3, the capsule 0 to 4. Even 0.5 m from
// the sphere's axis, as far as the query reaches, its underside is just 1.5 - sqrt(2.25 - 0.25) =
// 0.09 m up, so nobody could stand there.
TEST(NavigationSystem, StaticRoundCollidersAreObstaclesToo) {
    NavScene scene;
    scene.ground();
    scene.world.beginBatch();
    GameObject& boulder = scene.world.createObject("Boulder");
    boulder.setPosition({6, 1.5f, 6});
    boulder.add<SphereCollider>().radius = 1.5f;
    GameObject& trunk = scene.world.createObject("Trunk");
    trunk.setPosition({-6, 2, -6});
    auto& capsule = trunk.add<CapsuleCollider>();
    capsule.radius = 1.5f;
    capsule.height = 4;
    scene.world.endBatch();
    scene.world.notifySceneLoaded();
    for (const Vec3 inside : {Vec3{6, 0, 6}, Vec3{-6, 0, -6}})
        EXPECT_EQ(scene.nav.findNearest(inside, 0.5f).status, NavStatus::NotFound);
    // The control: open ground away from both shapes is still found, so the misses above do not
    // come from an empty mesh.
    EXPECT_EQ(scene.nav.findNearest({0, 0, 0}, 0.5f).status, NavStatus::Found);
}

TEST(NavigationSystem, MovingBoxesAndTriggersAreNoObstacles) {
    NavScene scene;
    scene.ground();
    // The flag is set after box() has closed its batch, which is early enough because colliders
    // are read when the scene is reported as loaded. The box covers x and z from 3 to 7 down to
    // the ground, so an obstacle here would hide the query point by 2 m on each side.
    scene.box("Trigger", {5, 1.5f, 5}, {4, 3, 4}).get<BoxCollider>()->isTrigger = true;
    scene.box("Cart", {-5, 1.5f, -5}, {4, 3, 4}).add<Rigidbody>().isKinematic = true;
    scene.world.notifySceneLoaded();
    EXPECT_EQ(scene.nav.findNearest({5, 0, 5}, 0.5f).status, NavStatus::Found);
    EXPECT_EQ(scene.nav.findNearest({-5, 0, -5}, 0.5f).status, NavStatus::Found);
}

TEST(NavigationSystem, ASceneWithNothingWalkableHasNoMeshAndQueriesSayNotFound) {
    NavScene scene;
    scene.wall();
    scene.world.notifySceneLoaded();
    EXPECT_FALSE(scene.nav.hasMesh());
    // rebuild() reports the failure through its result, and the queries keep answering with a
    // status.
    EXPECT_FALSE(scene.nav.rebuild());
    EXPECT_EQ(scene.nav.randomPointAround({0, 0, 0}, 5).status, NavStatus::NotFound);
}

TEST(NavigationSystem, RandomPointsLieOnTheGroundWithinTheRadiusAndRepeatWithTheSeed) {
    // Each call builds a scene of its own, so both draws start from the same generator state. The
    // checks inside must be EXPECT_ ones: a failed ASSERT_ returns without a value, which a lambda
    // returning the points does not allow.
    auto draw = [] {
        NavScene scene;
        scene.load();
        std::vector<Vec3> points;
        for (int i = 0; i < 5; ++i) {
            NavPoint p = scene.nav.randomPointAround({-8, 0, 0}, 4);
            EXPECT_EQ(p.status, NavStatus::Found);
            EXPECT_LE(horizontalDistance(p.position, {-8, 0, 0}), 4.01f);
            EXPECT_FALSE(insideWallFootprint(p.position));
            points.push_back(p.position);
        }
        return points;
    };
    std::vector<Vec3> first = draw();
    EXPECT_EQ(first, draw());
    // Guards against a generator that repeats one point, which would pass the equality check
    // above.
    EXPECT_NE(first[0], first[1]);
}

TEST(NavigationSystem, UnloadingTheSceneDropsTheMeshAndTheCrowd) {
    NavScene scene;
    scene.load();
    GameObject& keeper = scene.world.createObject("Keeper");
    // Keeps the object, and with it the reference a, alive through clearScene(); the agent then
    // outlives the mesh it stood on.
    scene.world.keepAcrossScenes(keeper);
    auto& a = keeper.add<NavMeshAgent>();
    ASSERT_TRUE(a.isOnNavMesh());
    scene.world.clearScene();
    EXPECT_FALSE(scene.nav.hasMesh());
    EXPECT_EQ(scene.nav.agentsInCrowd(), 0);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.setDestination({5, 0, 5}));
    // Ticks with a living agent and no mesh must be harmless.
    scene.run(2);
    // The next scene's mesh takes the kept agent back.
    scene.load();
    EXPECT_TRUE(a.isOnNavMesh());
}

TEST(NavigationSystem, TheSecondStartOfASceneLoadsItsMeshFromTheCache) {
    auto folder = freshCacheFolder();
    {
        NavScene first(folder);
        first.load();
        EXPECT_EQ(first.nav.meshesBuilt(), 1);
        EXPECT_EQ(first.nav.meshesLoadedFromCache(), 0);
    }
    // A default-built directory_iterator is the end, so the distance counts the folder's entries.
    // The first scene is already destroyed here, which leaves the file as the one thing the two
    // scenes share.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    NavScene second(folder);
    second.load();
    EXPECT_EQ(second.nav.meshesBuilt(), 0);
    EXPECT_EQ(second.nav.meshesLoadedFromCache(), 1);
    EXPECT_EQ(second.nav.findNearest({5, 0, 5}, 1).status, NavStatus::Found);
    // Another scene is another file.
    second.box("Crate", {8, 1.5f, 8}, {2, 3, 2});
    // The counters belong to one system and keep adding up: this one had built nothing, so the
    // rebuild makes 1. The earlier scene's file stays, which gives two.
    second.nav.rebuild();
    EXPECT_EQ(second.nav.meshesBuilt(), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
    std::filesystem::remove_all(folder);
}

TEST(NavigationSystem, ADamagedCacheFileIsIgnoredAndRebuilt) {
    auto folder = freshCacheFolder();
    { NavScene(folder).load(); }
    // The folder holds a single file, and every round damages this same path. That works because
    // each round ends with a good mesh written back to it.
    auto file = std::filesystem::directory_iterator(folder)->path();
    // The null entry stands for cutting the file short, which needs a good mesh on disk to start
    // from; the round before it has put one there.
    const char* damages[] = {"", "not a mesh at all", nullptr};
    for (const char* damage : damages) {
        std::uintmax_t size = std::filesystem::file_size(file);
        if (damage) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
        } else {
            std::filesystem::resize_file(file, size / 2);  // cut short
        }
        {
            NavScene damaged(folder);
            damaged.load();
            EXPECT_TRUE(damaged.nav.hasMesh());
            EXPECT_EQ(damaged.nav.meshesBuilt(), 1);
            EXPECT_EQ(damaged.nav.meshesLoadedFromCache(), 0);
        }
        // ...and the rebuilt mesh replaced the damaged file.
        NavScene after(folder);
        after.load();
        EXPECT_EQ(after.nav.meshesLoadedFromCache(), 1);
    }
    std::filesystem::remove_all(folder);
}

TEST(NavigationSystem, ACacheFolderThatCannotBeWrittenOnlyCostsTheCache) {
    // freshCacheFolder() clears the path without creating anything, so the name is free for a
    // plain file. No folder can be made beneath a file, which makes the cache fail on purpose.
    auto blocker = freshCacheFolder();
    std::ofstream(blocker) << "a file where the folder should be";
    NavScene scene(blocker / "navcache");
    scene.load();
    EXPECT_TRUE(scene.nav.hasMesh());
    EXPECT_EQ(scene.nav.meshesBuilt(), 1);
    EXPECT_TRUE(log().contains("navcache: could not make the folder"));
    std::filesystem::remove(blocker);
}
