// Physics in the scene: contacts reach behaviours after the step, colliders leave the world
// when their objects go inactive, and the queries find scene objects.
#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics_components/physics_components.h"

using namespace engine;

namespace {

// Runs a small scene through whole world ticks and checks what physics reports back to it, by
// callbacks and by queries. The fixture gives the world a PhysicsSystem, box() builds ready-made
// colliders, and run() advances the frames in which contacts are found. TriggerLog turns contact
// callbacks into text lines in the shared journal, which tests compare and clear between phases.
// Collider and body settings are made first and rebuild() is called after them, before the first
// tick.
std::vector<std::string> journal;

class TriggerLog : public Behaviour {
    MENAGERIE_BEHAVIOUR(TriggerLog)
    void onTriggerEnter(const Contact& c) override {
        // The tag is part of the enter line, so a test can tell that it was readable during the
        // callback, as in "zone enter goat:Animal".
        journal.push_back(gameObject().name() + " enter " + c.other->name() + ":" + c.other->tag());
    }
    void onTriggerExit(const Contact& c) override {
        journal.push_back(gameObject().name() + " exit " + c.other->name());
    }
    void onCollisionEnter(const Contact& c) override {
        journal.push_back(gameObject().name() + " hit " + c.other->name());
    }
};

struct PhysicsScene : ::testing::Test {
    World world;
    PhysicsScene() {
        world.addService(std::make_unique<PhysicsSystem>());
        // The journal outlives each fixture, so lines left by one test would otherwise show up in
        // the next.
        journal.clear();
    }
    GameObject& box(const char* name, Vec3 at, Vec3 size, bool trigger) {
        auto& o = world.createObject(name);
        o.setPosition(at);
        auto& c = o.add<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        // The size and trigger flag are set after add() has returned, so the rebuild has to follow
        // them.
        c.rebuild();
        return o;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            world.tick();
    }
};

}  // namespace

TEST_F(PhysicsScene, ATriggerSeesAnObjectMovedInAndOutInOrderWithItsTag) {
    auto& zone = box("zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.add<TriggerLog>();
    auto& goat = box("goat", {10, 0, 0}, {1, 1, 1}, false);
    goat.setTag("Animal");
    auto& rb = goat.add<Rigidbody>();
    rb.isKinematic = true;
    // box() built this collider before the goat had a body, so it is rebuilt now that the body
    // exists and is kinematic.
    goat.get<BoxCollider>()->rebuild();
    goat.add<TriggerLog>();
    // Sizes are full extents: the goat spans 9.5 to 10.5 on x and the zone -1 to 1, so nothing may
    // be reported yet.
    run(2);
    EXPECT_TRUE(journal.empty());
    // The goat now spans 0 to 1 on x, inside the zone.
    goat.setPosition({0.5f, 0, 0});
    run(2);
    // Both objects carry a TriggerLog, so one meeting gives two lines; searching for them accepts
    // either order.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "zone enter goat:Animal"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "goat enter zone:Untagged"), journal.end());
    journal.clear();
    goat.setPosition({10, 0, 0});
    run(2);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "zone exit goat"), journal.end());
}

TEST_F(PhysicsScene, DeactivatingAnObjectInsideATriggerReportsItsExitAndNothingMore) {
    auto& zone = box("zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.add<TriggerLog>();
    auto& pickup = box("pickup", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
    // Two static colliders never meet: the pickup needs a (kinematic) body, as in a scene.
    pickup.add<Rigidbody>().isKinematic = true;
    pickup.get<BoxCollider>()->rebuild();
    run(2);
    // The pickup has no TriggerLog, so the zone's line is the whole journal.
    ASSERT_EQ(journal, std::vector<std::string>{"zone enter pickup:Untagged"});
    journal.clear();
    pickup.setActive(false);
    run(3);
    // Comparing the whole journal after three ticks also catches an exit that is reported twice.
    EXPECT_EQ(journal, std::vector<std::string>{"zone exit pickup"});
    journal.clear();
    run(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsScene, ARayCastDownFindsTheTerrainHeightAndNormal) {
    auto& ground = world.createObject("ground");
    auto& t = ground.add<TerrainObject>();
    t.seed = 3;
    t.hillHeight = 5;
    t.onCreate();  // rebuild with the changed knobs
    // Added after the terrain was regenerated, so the collider is built from the final heights.
    ground.add<TerrainCollider>().rebuild();
    run(1);
    // Both branches cast the same ray, from y = 50 down to y = -50; the world's own service is
    // used when physicsSystem() gives null.
    auto hit = physicsSystem()
                   ? physicsSystem()->raycast({12, 50, -7}, {0, -1, 0}, 100)
                   : world.service<PhysicsSystem>()->raycast({12, 50, -7}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &ground);
    EXPECT_NEAR(hit->point.y, t.heightAt(12, -7), 0.05f);
    Vec3 n = t.normalAt(12, -7);
    // For unit normals, a dot product of at least 0.98 allows about 11 degrees between them.
    EXPECT_NEAR(dot(hit->normal, n), 1.0f, 0.02f);
}

TEST_F(PhysicsScene, ARayLooksThroughTheObjectItIsToldToIgnore) {
    box("floor", {0, -1, 0}, {20, 1, 20}, false);
    auto& goat = box("goat", {0, 1, 0}, {1, 2, 1}, false);
    auto* p = world.service<PhysicsSystem>();
    run(1);
    auto plain = p->raycast({0, 1.5f, 0}, {0, -1, 0}, 10, kAllLayers, false);
    // The goat fills y = 0 to 2 right under the start at y = 3, so without the last argument it
    // would be hit first.
    auto through = p->raycast({0, 3, 0}, {0, -1, 0}, 10, kAllLayers, false, &goat);
    ASSERT_TRUE(through.has_value());
    EXPECT_EQ(through->object->name(), "floor");
    // The floor is centred at y = -1 and is 1 high, which puts its top at -0.5.
    EXPECT_NEAR(through->point.y, -0.5f, 0.01f);
    (void)plain;
}

TEST_F(PhysicsScene, ASphereSearchFindsCollidersInRangeToBeFilteredByTag) {
    // Boxes stand at x = 0, 3, 6, 9 and 12, with even indexes tagged "random". The stone at 3 is
    // within the radius too, so the tag check has something to drop.
    for (int i = 0; i < 5; ++i) {
        auto& o = box("animal", {static_cast<float>(i * 3), 0, 0}, {1, 1, 1}, false);
        o.setTag(i % 2 == 0 ? "random" : "Stone");
    }
    run(1);
    int random = 0;
    for (Collider* c : world.service<PhysicsSystem>()->overlapSphere({0, 0, 0}, 7))
        if (c->gameObject().compareTag("random")) ++random;
    EXPECT_EQ(random, 2);  // at 0 and 6; 12 is out of range
}

TEST_F(PhysicsScene, ADynamicBodyFallsAndLandsCarryingItsObject) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20}, false);
    auto& ball = world.createObject("ball");
    ball.setPosition({0, 5, 0});
    ball.add<SphereCollider>();
    ball.add<Rigidbody>();
    ball.add<TriggerLog>();
    ball.get<SphereCollider>()->rebuild();
    run(180);
    // The floor's top is at y = 0, so a resting ball has its centre one radius, 0.5, above it.
    EXPECT_NEAR(ball.position().y, 0.5f, 0.05f);
    // Lying on the floor in later ticks must not count as another hit.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ball hit floor"), 1);
}

TEST_F(PhysicsScene, FrozenAxesHoldAndAnImpulseMovesABodyOnceItIsMadeDynamic) {
    auto& o = world.createObject("crate");
    o.add<BoxCollider>();
    auto& rb = o.add<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    o.get<BoxCollider>()->rebuild();
    run(1);
    rb.setKinematic(false);
    rb.setConstraints({"positionY", "rotation"});
    // The y part of the impulse and the torque push against the frozen axes; the x part is left
    // free to show that the body really moves.
    rb.addImpulse({2, 5, 0});
    rb.addTorque({0, 10, 0});
    run(30);
    EXPECT_GT(o.position().x, 0.5f);
    EXPECT_NEAR(o.position().y, 0.0f, 1e-3f);
    // A w of 1 or -1 both mean no rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(o.rotation().w), 1.0f, 1e-3f);
}

TEST_F(PhysicsScene, ABodyAtRestUnderAStillHolderLeavesItsObjectUntouchedUntilItMoves) {
    auto& holder = world.createObject("holder");
    holder.setPosition({3, 1, -2});
    holder.setRotation(Quat::angleAxis(30, {0, 1, 0}));
    auto& ball = world.createObject("ball", &holder);
    ball.setPosition({4, 2, -2});
    ball.add<SphereCollider>();
    auto& rb = ball.add<Rigidbody>();
    rb.useGravity = false;
    rb.angularDrag = 0;
    ball.get<SphereCollider>()->rebuild();
    run(3);
    const std::uint64_t still = ball.transformStamp();
    const Vec3 local = ball.localPosition();
    run(20);  // awake, but not moving
    EXPECT_EQ(ball.transformStamp(), still);
    EXPECT_EQ(ball.localPosition(), local);

    rb.setVelocity({0, 0, 3});
    run(20);
    EXPECT_NE(ball.transformStamp(), still);
    EXPECT_NEAR(ball.position().z, -2 + 1.0f, 0.05f);
}
