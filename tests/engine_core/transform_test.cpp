// World poses down a hierarchy: whatever was read before, a read after any change of the object,
// an ancestor or the parent itself gives the pose worked out afresh from the local transforms.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.h"

using namespace engine;

namespace {

// The world pose from the local transforms alone, walked up from the root.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

Pose expectedPose(const GameObject& o) {
    if (!o.parent()) return {o.localPosition(), o.localRotation(), o.localScale()};
    const Pose up = expectedPose(*o.parent());
    return {up.position + up.rotation * scale(up.scale, o.localPosition()),
            (up.rotation * o.localRotation()).normalized(), scale(up.scale, o.localScale())};
}

void expectPoseAsWorkedOut(const GameObject& o, const std::string& after) {
    const Pose want = expectedPose(o);
    EXPECT_EQ(o.position(), want.position) << o.path() << " after " << after;
    EXPECT_EQ(o.rotation(), want.rotation) << o.path() << " after " << after;
    EXPECT_EQ(o.lossyScale(), want.scale) << o.path() << " after " << after;
}

struct Chain {
    World world;
    GameObject& root = world.createObject("Root");
    GameObject& middle = world.createObject("Middle", &root);
    GameObject& leaf = world.createObject("Leaf", &middle);
    GameObject& other = world.createObject("Other");

    Chain() {
        root.setLocalPosition({1, 2, 3});
        root.setLocalRotation(Quat::angleAxis(30, Vec3::up()));
        middle.setLocalPosition({0, 1, 4});
        middle.setLocalScale({2, 2, 2});
        leaf.setLocalPosition({1, 0, 0});
        other.setLocalPosition({-5, 0, 0});
        other.setLocalRotation(Quat::angleAxis(-90, Vec3::right()));
    }
    void expectAll(const std::string& after) {
        for (GameObject* o : {&root, &middle, &leaf, &other})
            expectPoseAsWorkedOut(*o, after);
    }
};

}  // namespace

TEST(WorldPose, EveryChangeAboveOrAtAnObjectShowsInItsNextRead) {
    struct Change {
        const char* name;
        std::function<void(Chain&)> apply;
    };
    const Change changes[] = {
        {"moving the root",
         [](Chain& c) {
             c.root.setPosition({7, 0, -2});
         }},
        {"turning the root",
         [](Chain& c) {
             c.root.setRotation(Quat::angleAxis(75, {0, 1, 0}));
         }},
        {"scaling the middle",
         [](Chain& c) {
             c.middle.setLocalScale({1, 3, 0.5f});
         }},
        {"moving the middle in the world",
         [](Chain& c) {
             c.middle.setPosition({0, 0, 9});
         }},
        {"turning the leaf in the world",
         [](Chain& c) {
             c.leaf.setRotation(Quat::angleAxis(10, {1, 0, 0}));
         }},
        {"moving the leaf by translate",
         [](Chain& c) {
             c.leaf.translate({0, 1, 0});
         }},
        {"a new parent, keeping the world pose", [](Chain& c) { c.middle.setParent(&c.other); }},
        {"a new parent, keeping the local pose",
         [](Chain& c) { c.middle.setParent(&c.other, false); }},
        {"no parent", [](Chain& c) { c.leaf.setParent(nullptr); }},
        {"looking at a point",
         [](Chain& c) {
             c.middle.lookAt({10, 0, 10});
         }},
    };
    for (const Change& change : changes) {
        Chain c;
        c.expectAll("setting up");  // every pose read, and so kept, before the change
        change.apply(c);
        c.expectAll(change.name);
        c.root.setLocalPosition({0, -1, 0});  // and a change above it afterwards still shows
        c.expectAll(std::string(change.name) + ", then moving the root");
    }
}

TEST(WorldPose, KeepingTheWorldPoseOnANewParentLeavesTheObjectWhereItStood) {
    Chain c;
    const Vec3 before = c.leaf.position();
    const Vec3 facingBefore = c.leaf.forward();
    c.leaf.setParent(&c.other);
    EXPECT_LT(distance(c.leaf.position(), before), 1e-4f);
    EXPECT_LT(distance(c.leaf.forward(), facingBefore), 1e-4f);
    // Moving the old parent no longer moves it; moving the new one does.
    c.middle.setPosition({50, 0, 0});
    EXPECT_LT(distance(c.leaf.position(), before), 1e-4f);
    c.other.setPosition({0, 20, 0});
    EXPECT_GT(distance(c.leaf.position(), before), 10.0f);
    expectPoseAsWorkedOut(c.leaf, "moving its new parent");
}

// Moves keep the turns and scales already worked out below them. Changes made between partial
// reads (a turn read, then a move above it) still show in every later read.
TEST(WorldPose, ChangesBetweenPartialReadsShowInEveryLaterRead) {
    struct Step {
        const char* name;
        std::function<void(Chain&)> apply;
    };
    const Step steps[] = {
        {"reading the leaf's turn, then moving the root",
         [](Chain& c) {
             (void)c.leaf.rotation();
             c.root.setPosition({4, 0, 1});
         }},
        {"moving the root, reading the leaf's turn, moving the middle",
         [](Chain& c) {
             c.root.setPosition({-3, 1, 0});
             (void)c.leaf.rotation();
             c.middle.setLocalPosition({2, 0, 0});
         }},
        {"moving the root, then turning it",
         [](Chain& c) {
             c.root.setPosition({0, 0, 6});
             c.root.setRotation(Quat::angleAxis(-40, Vec3::up()));
         }},
        {"turning the middle, reading the leaf's turn, moving the root",
         [](Chain& c) {
             c.middle.setRotation(Quat::angleAxis(20, Vec3::right()));
             (void)c.leaf.lossyScale();
             c.root.setLocalPosition({1, 1, 1});
         }},
        {"reading the leaf's position, then turning the root",
         [](Chain& c) {
             (void)c.leaf.position();
             c.root.setLocalRotation(Quat::angleAxis(15, Vec3::forward()));
         }},
        {"moving the leaf, then scaling the middle",
         [](Chain& c) {
             c.leaf.setPosition({0, 3, 0});
             c.middle.setLocalScale({0.5f, 1, 2});
         }},
    };
    for (const Step& step : steps) {
        Chain fresh;  // nothing read yet
        step.apply(fresh);
        fresh.expectAll(step.name);
    }
    Chain c;  // one after another, each after every pose was read
    for (const Step& step : steps) {
        step.apply(c);
        c.expectAll(step.name);
    }
}
