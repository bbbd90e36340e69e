// The character mover: a capsule walked by velocity over ground, along walls, up ledges and
// slopes it may climb, never into a wall or below the ground.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics_components/physics_components.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;
constexpr float kGravity = 9.8f;

// Holds one world with physics and the builders the tests share. A TEST_F gets a new one for each
// test, while the looped cases build one per case so that no earlier walker or obstacle is left in
// the way.
struct Scene {
    World world;
    Scene() { world.addService(std::make_unique<PhysicsSystem>()); }

    GameObject& box(Vec3 at, Vec3 size, Quat turn = Quat::identity()) {
        world.beginBatch();
        auto& o = world.createObject("box");
        o.setPosition(at);
        o.setRotation(turn);
        o.add<BoxCollider>().size = size;
        world.endBatch();
        return o;
    }
    // The slab is one unit thick and centred at y = -0.5, which puts its top at y = 0.
    GameObject& ground() { return box({0, -0.5f, 0}, {100, 1, 100}); }

    // A walker whose origin is at its feet.
    CharacterMover& walker(Vec3 feet) {
        world.beginBatch();
        auto& o = world.createObject("walker");
        o.setPosition(feet);
        o.add<Rigidbody>().isKinematic = true;
        auto& capsule = o.add<CapsuleCollider>();
        capsule.radius = kRadius;
        capsule.height = kHeight;
        // Raising the capsule by half its height puts its lowest point at the object's origin. The
        // tests rely on this when they read position().y as the height of the feet.
        capsule.center = {0, kHeight / 2, 0};
        auto& mover = o.add<CharacterMover>();
        world.endBatch();
        return mover;
    }

    // Walks at a level velocity under gravity for `seconds`, calling `check` after each step.
    template <class Check>
    void walk(CharacterMover& mover, Vec3 level, float seconds, Check check) {
        Vec3 v{level.x, 0, level.z};
        // The cast drops any fraction, so rounding can cost one step. At 3 units a second that is
        // 0.05 units, which the 0.06 tolerances below allow for.
        for (int i = 0; i < int(seconds / kDt); ++i) {
            // move() returns the velocity left after contacts, so the level part is set afresh to
            // keep the walker pressing on after a wall has stopped it. The vertical part carries
            // over, which lets a fall gather speed from step to step.
            v.x = level.x;
            v.z = level.z;
            v.y -= kGravity * kDt;
            v = mover.move(v, kDt);
            world.tick();
            check();
        }
    }
    void walk(CharacterMover& mover, Vec3 level, float seconds) {
        walk(mover, level, seconds, [] {});
    }
};

struct Walkers : ::testing::Test, Scene {};

}  // namespace

TEST_F(Walkers, AWalkerStandsOnTheGroundAndWalksAtItsSpeed) {
    ground();
    // A fall of 0.5 takes about 0.32 s, so the half second of standing is enough to land.
    auto& mover = walker({0, 0.5f, 0});
    walk(mover, {0, 0, 0}, 0.5f);
    EXPECT_TRUE(mover.grounded());
    EXPECT_NEAR(mover.gameObject().position().y, 0, 0.02f);
    walk(mover, {3, 0, 0}, 1.0f);
    EXPECT_NEAR(mover.gameObject().position().x, 3, 0.06f);
    EXPECT_NEAR(mover.gameObject().position().y, 0, 0.02f);
    EXPECT_TRUE(mover.grounded());
}

TEST_F(Walkers, AWallStopsAWalkerAtItsRadiusAndItSlidesAlongAtAnAngle) {
    ground();
    box({5, 1, 0}, {1, 2, 20});  // its face at x = 4.5
    // Unblocked, it would reach x = 8 in two seconds, so it is still pushing against the wall when
    // hitWall() is read.
    auto& square = walker({0, 0, 0});
    walk(square, {4, 0, 0}, 2.0f,
         [&] { ASSERT_LE(square.gameObject().position().x, 4.5f - kRadius + 0.01f); });
    EXPECT_NEAR(square.gameObject().position().x, 4.5f - kRadius, 0.02f);
    EXPECT_TRUE(square.hitWall());

    // It heads towards -z, away from the first walker, which still stands at the wall near z = 0.
    // The wall ends at z = -10, just where this walk finishes, so a longer walk would need a
    // longer wall.
    auto& slanted = walker({0, 0, -2});
    walk(slanted, {4, 0, -4}, 2.0f,
         [&] { ASSERT_LE(slanted.gameObject().position().x, 4.5f - kRadius + 0.01f); });
    // Blocked across, it keeps going along the wall at its own speed along it.
    EXPECT_NEAR(slanted.gameObject().position().z, -2 - 8, 0.1f);
}

TEST_F(Walkers, AFastWalkerNeverPassesThroughAThinWall) {
    ground();
    // At 60 units a second one step covers a whole unit, more than the wall's 0.05 and the
    // capsule's 0.8 width together. Testing only where each step ends could miss the wall.
    box({3, 1, 0}, {0.05f, 2, 10});
    auto& mover = walker({0, 0, 0});
    walk(mover, {60, 0, 0}, 1.0f,
         [&] { ASSERT_LT(mover.gameObject().position().x, 3 - 0.025f - kRadius + 0.01f); });
}

TEST(WalkerCases, LowLedgesAreSteppedOntoAndHighOnesBlock) {
    struct Case {
        float ledge;
        bool climbed;
    };
    // The mover keeps its default settings, so these cases pin the default step limit between 0.28
    // and 0.5.
    for (const Case c : {Case{0.15f, true}, Case{0.28f, true}, Case{0.5f, false}}) {
        Scene scene;
        scene.ground();
        scene.box({5, c.ledge / 2, 0}, {6, c.ledge, 6});  // from x = 2 to 8
        auto& mover = scene.walker({0, 0, 0});
        scene.walk(mover, {3, 0, 0}, 2.0f);
        const Vec3 at = mover.gameObject().position();
        // Two seconds at 3 units a second lead to x = 6, still on top of the ledge, which ends at
        // x = 8.
        if (c.climbed) {
            EXPECT_GT(at.x, 4) << c.ledge;
            EXPECT_NEAR(at.y, c.ledge, 0.02f) << c.ledge;
        } else {
            EXPECT_NEAR(at.x, 2 - kRadius, 0.03f) << c.ledge;
            EXPECT_NEAR(at.y, 0, 0.02f) << c.ledge;
        }
    }
}

TEST(WalkerCases, SlopesUpToTheLimitAreWalkedUpAndSteeperOnesNot) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{25, true}, Case{40, true}, Case{60, false}}) {
        Scene scene;
        scene.ground();
        // A long ramp rising along +x from x = 2, tilted about z.
        const float length = 20;
        const float rad = c.degrees * 3.14159265f / 180;
        // Lowering the ramp by 0.5 buries the upper edge of its low end: that edge lies at -0.5 +
        // 0.5 * cos(angle), about -0.05 at 25 degrees and -0.25 at 60. The walker therefore meets
        // the slope itself and not a lip it would have to step over.
        const Vec3 centre{2 + std::cos(rad) * length / 2, std::sin(rad) * length / 2 - 0.5f, 0};
        scene.box(centre, {length, 1, 8}, Quat::angleAxis(c.degrees, {0, 0, 1}));
        auto& mover = scene.walker({0, 0, 0});
        float highest = 0;
        // The highest point is kept because a walker that climbed too far and slid back would look
        // right at the end.
        scene.walk(mover, {3, 0, 0}, 3.0f,
                   [&] { highest = std::max(highest, mover.gameObject().position().y); });
        if (c.climbs)
            EXPECT_GT(highest, 2.0f) << c.degrees;
        else
            EXPECT_LT(highest, 0.5f) << c.degrees;
    }
}

TEST_F(Walkers, AWalkerOverHillsNeverEndsBelowTheTerrain) {
    world.beginBatch();
    auto& land = world.createObject("land");
    auto& terrain = land.add<TerrainObject>();
    terrain.resolution = 65;
    terrain.size = {64, 64};
    terrain.hillHeight = 3;
    terrain.hillScale = 16;
    land.add<TerrainCollider>();
    world.endBatch();
    auto& mover = walker({0, terrain.heightAt(0, 0) + 0.5f, 0});
    mover.slopeLimit = 50;
    int groundedSteps = 0, steps = 0;
    // The legs lead back near the start: without obstacles x would go 12, 9, -3, 3 and z 3, 15, 9,
    // -3.
    const Vec3 headings[] = {{4, 0, 1}, {-1, 0, 4}, {-4, 0, -2}, {2, 0, -4}};
    for (const Vec3 heading : headings)
        walk(mover, heading, 3.0f, [&] {
            const Vec3 p = mover.gameObject().position();
            // A failed ASSERT returns from this lambda only, so the walk goes on and that step is
            // left out of the counts.
            ASSERT_GE(p.y, terrain.heightAt(p.x, p.z) - 0.05f) << p.x << "," << p.z;
            ++steps;
            groundedSteps += mover.grounded() ? 1 : 0;
        });
    // A tenth of the steps may be off the ground, which leaves room for the first drop and for
    // brief hops.
    EXPECT_GT(groundedSteps, steps * 9 / 10);
}

TEST(WalkerCases, LooseBodiesArePushedAsideOrBlockBySetting) {
    for (const bool push : {true, false}) {
        Scene scene;
        scene.ground();
        scene.world.beginBatch();
        auto& crate = scene.world.createObject("crate");
        // The collider keeps its default size; the blocked case expects its near face at x = 1.5,
        // so the walker's centre stops at 1.1.
        crate.setPosition({2, 0.5f, 0});
        crate.add<Rigidbody>().mass = 1;
        crate.add<BoxCollider>();
        scene.world.endBatch();
        auto& mover = scene.walker({0, 0, 0});
        mover.pushBodies = push;
        scene.walk(mover, {2, 0, 0}, 2.0f);
        const float walked = mover.gameObject().position().x;
        if (push) {
            EXPECT_GT(walked, 2.5f);
            EXPECT_GT(crate.position().x, 2.5f);
        } else {
            EXPECT_NEAR(walked, 1.5f - kRadius, 0.03f);
            EXPECT_NEAR(crate.position().x, 2, 0.05f);
        }
    }
}

TEST_F(Walkers, AWalkerWalkingOffAnEdgeFallsAndLands) {
    ground();
    box({0, 1, 0}, {4, 2, 4});
    auto& mover = walker({0, 2, 0});
    // It has to settle first, or a step in the air at the start could set fell before the edge is
    // reached.
    walk(mover, {0, 0, 0}, 0.3f);
    EXPECT_TRUE(mover.grounded());
    bool fell = false;
    // The edge is at x = 2 and the drop of 2 units takes about 0.64 s, so the walker is down again
    // before the walk ends. The fall has to be noted along the way.
    walk(mover, {3, 0, 0}, 2.0f, [&] { fell |= !mover.grounded(); });
    EXPECT_TRUE(fell);
    EXPECT_TRUE(mover.grounded());
    EXPECT_NEAR(mover.gameObject().position().y, 0, 0.02f);
}

TEST_F(Walkers, WhatAWalkerPicksUpLaterIsNotInItsWay) {
    ground();
    auto& mover = walker({0, 0, 0});
    walk(mover, {0, 0, 0}, 0.2f);
    GameObject& load = box({5, 0.5f, 0}, {0.6f, 0.6f, 0.6f});
    load.setParent(&mover.gameObject(), false);
    // The load reaches from z = 0 to 0.6, past the capsule's radius of 0.4. If it counted as an
    // obstacle it would hold back the walk along +z or push the walker aside.
    load.setLocalPosition({0, 1, 0.3f});  // inside the walker's capsule
    walk(mover, {0, 0, 3}, 1.0f);
    EXPECT_NEAR(mover.gameObject().position().z, 3, 0.06f);
    EXPECT_NEAR(mover.gameObject().position().x, 0, 0.01f);
}
