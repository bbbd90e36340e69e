// Bodies made and destroyed in a steady stream (shots and their hits) reuse the records, library
// bodies and shapes of spent ones: once warm, the stream allocates nothing of ours, and a body
// made from a spare record behaves exactly as one made in a fresh world.
#include <array>

#include "physics_test_support.h"
#include "support/allocation_count.h"

using namespace physics_test;

namespace {

constexpr int kBulletLayer = 2;

// One step of a shooting gallery: a bullet fired at the target each step, each gone after 40.
struct Gallery {
    PhysicsWorld world;
    static constexpr std::size_t kFlying = 40;
    std::array<BodyId, kFlying> flying{};  // a ring: the oldest is replaced by each new shot
    std::size_t shots = 0;
    std::uint64_t nextUser = 100;
    int hits = 0;

    Gallery() {
        world.setLayerCollision(kBulletLayer, kBulletLayer, false);
        addBody(world, triggerAt(Shape::box({1, 1, 0.5f}), BodyKind::Static, {0, 0, -10}, 1));
    }

    void step() {
        BodyDesc d = bodyAt(Shape::sphere(0.1f), BodyKind::Dynamic, {0, 0, 0}, nextUser++);
        d.useGravity = false;
        d.layer = kBulletLayer;
        const BodyId id = addBody(world, d);
        world.setVelocity(id, {0, 0, -30});
        BodyId& slot = flying[shots++ % kFlying];
        if (slot != kNoBody) world.destroy(slot);
        slot = id;
        world.step(kStep);
        for (const ContactEvent& e : world.contacts())
            hits += e.kind == ContactKind::TriggerEnter && e.selfUser == 1;
        for (std::size_t i = 0; i < world.awakeBodies().size(); ++i)
            EXPECT_EQ(world.awakeTransforms()[i].position,
                      world.transform(world.awakeBodies()[i]).position);
    }
};

}  // namespace

TEST(BodyPool, AStreamOfShotsAllocatesNothingOfOursOnceWarm) {
    // (The library's own broadphase still allocates its tree nodes, outside this count.)
    Gallery gallery;
    for (int i = 0; i < 200; ++i)
        gallery.step();
    const int hitsBefore = gallery.hits;
    const long before = menagerie::testing::allocationCount();
    constexpr int kSteps = 300;
    for (int i = 0; i < kSteps; ++i)
        gallery.step();
    EXPECT_EQ(menagerie::testing::allocationCount() - before, 0);
    EXPECT_EQ(gallery.hits - hitsBefore, kSteps);
}

TEST(BodyPool, ABodyMadeFromASpentOneMovesAsAFreshOne) {
    // Spent bodies with as much state of their own as a body can carry.
    BodyDesc trigger = triggerAt(Shape::sphere(0.5f), BodyKind::Kinematic, {3, 1, 0}, 7);
    trigger.layer = 5;
    BodyDesc heavy = bodyAt(Shape::sphere(0.5f), BodyKind::Dynamic, {0, 4, 2}, 8);
    heavy.useGravity = false;
    heavy.drag = 2;
    heavy.angularDrag = 3;
    heavy.mass = 9;
    heavy.freeze = FreezeFlags{true, false, true, true, true, true};
    heavy.center = {0, 0.3f, 0};
    for (const BodyDesc* spent : {&trigger, &heavy}) {
        const BodyDesc& old = *spent;
        SCOPED_TRACE(old.userId);
        BodyDesc fresh = bodyAt(Shape::sphere(0.5f), BodyKind::Dynamic, {1, 3, 0}, 9);
        auto play = [&](bool afterSpent) {
            PhysicsWorld world;
            addBody(world, bodyAt(Shape::box({5, 0.5f, 5}), BodyKind::Static, {0, 0, 0}, 1));
            if (afterSpent) {
                const BodyId gone = addBody(world, old);
                world.addImpulse(gone, {1, 2, 3});
                world.setAngularVelocity(gone, {0, 4, 0});
                run(world, 5);
                world.destroy(gone);
            }
            const BodyId id = addBody(world, fresh);
            world.addImpulse(id, {0.5f, 0, 0});
            run(world, 60);
            return std::pair{world.transform(id), world.velocity(id)};
        };
        const auto [placeFresh, velocityFresh] = play(false);
        const auto [placeReused, velocityReused] = play(true);
        EXPECT_EQ(placeReused.position, placeFresh.position);
        EXPECT_EQ(placeReused.rotation, placeFresh.rotation);
        EXPECT_EQ(velocityReused, velocityFresh);
    }
}
