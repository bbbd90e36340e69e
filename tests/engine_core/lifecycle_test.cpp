// The lifecycle order of docs/engine.md, checked with a behaviour that records every call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// Runs small worlds through ticks, activation, destruction and scene clearing, and compares the
// callbacks that fired with exact lists. Recorder appends its label and the event to this shared
// journal, so one vector holds the calls of several objects in the order they came. Tests clear it
// again midway, so that a later comparison covers just the calls since then. A few tests read hook
// masks, object lookups or clock values instead.
std::vector<std::string> journal;

class Recorder : public Behaviour {
    MENAGERIE_BEHAVIOUR(Recorder)
    std::string label = "r";
    void onCreate() override { journal.push_back(label + ".create"); }
    void onEnable() override { journal.push_back(label + ".enable"); }
    void onDisable() override { journal.push_back(label + ".disable"); }
    void onFirstFrame() override { journal.push_back(label + ".first"); }
    void onFrame() override { journal.push_back(label + ".frame"); }
    void onAfterFrame() override { journal.push_back(label + ".after"); }
    void onPhysicsStep() override { journal.push_back(label + ".physics"); }
    void onDestroy() override { journal.push_back(label + ".destroy"); }
    void onApplicationPause(bool p) override {
        journal.push_back(label + (p ? ".pause" : ".resume"));
    }
};

// Overrides no hook at all, which gives the hook mask test its zero case.
class Idle : public Behaviour {
    MENAGERIE_BEHAVIOUR(Idle)
};

// The label is set after add returns. On an active object outside a batch, create and enable have
// run by then and are logged under the default "r".
Recorder& recorder(GameObject& o, std::string label) {
    auto& r = o.add<Recorder>();
    r.label = std::move(label);
    return r;
}

struct LifecycleTest : ::testing::Test {
    World world;
    // The journal is a global and outlives each fixture, so without this a test would start with
    // the entries of the one before.
    void SetUp() override { journal.clear(); }
};

}  // namespace

TEST_F(LifecycleTest, AFrameCallsFirstFramePhysicsFrameAfterFrameInThatOrder) {
    auto& o = world.createObject("a");
    o.add<Recorder>();
    // On an active object, add itself runs create and enable; no tick is needed.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable"}));
    journal.clear();
    world.tick();
    world.tick();
    // Two ticks give 4 + 3 entries, because onFirstFrame runs in the first one only.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.first", "r.physics", "r.frame", "r.after",
                                                 "r.physics", "r.frame", "r.after"}));
}

TEST_F(LifecycleTest, AnObjectCreatedInactiveWakesOnlyWhenFirstActivated) {
    auto& parent = world.createObject("parent");
    parent.setActive(false);
    auto& child = world.createObject("child", &parent);
    recorder(child, "c");
    world.tick();
    EXPECT_TRUE(journal.empty());
    parent.setActive(true);
    // The label was set while the object slept, so even create is logged as "c" here.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.create", "c.enable"}));
    world.tick();
    EXPECT_EQ(journal.back(), "c.after");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesWithoutNewCreate) {
    auto& parent = world.createObject("p");
    recorder(parent, "p");
    auto& child = world.createObject("c", &parent);
    recorder(child, "c");
    world.tick();
    journal.clear();
    parent.setActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.disable", "c.disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched by its parent, which is why reactivating the parent alone
    // brings the child back.
    EXPECT_TRUE(child.activeSelf());
    journal.clear();
    world.tick();
    EXPECT_TRUE(journal.empty());
    parent.setActive(true);
    world.tick();
    // Calls are grouped by phase, not by object: both physics steps, then both frames, then both
    // after-frames. There is no "first" entry, since the tick before the clear used it up.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.enable", "c.enable", "p.physics", "c.physics",
                                                 "p.frame", "c.frame", "p.after", "c.after"}));
}

TEST_F(LifecycleTest, DestroyDuringAFrameWaitsForTheFrameEndThenDisablesAndDestroys) {
    auto& a = world.createObject("a");
    recorder(a, "a");
    auto& b = world.createObject("b");
    auto& rb = recorder(b, "b");
    world.tick();
    journal.clear();
    // "a" destroys "b" during its frame call: b still gets the rest of this frame.
    struct Killer : Behaviour {
        MENAGERIE_BEHAVIOUR(Killer)
        GameObject* victim = nullptr;
        void onFrame() override {
            if (victim) world().destroy(*victim);
            // Dropped after the one request, so that a later frame does not use a pointer to a
            // destroyed object.
            victim = nullptr;
        }
    };
    a.add<Killer>().victim = &b;
    // Taken before the tick, because rb dangles once b is destroyed; a handle can still be looked
    // up and then gives null.
    Handle h = rb.handle();
    world.tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.physics", "b.physics", "a.frame", "b.frame",
                                                 "a.after", "b.after", "b.disable", "b.destroy"}));
    EXPECT_EQ(objectTable().get(h), nullptr);
    EXPECT_EQ(world.find("b"), nullptr);
}

TEST_F(LifecycleTest, ObjectsMadeDuringAFrameStartNextFrame) {
    struct Spawner : Behaviour {
        MENAGERIE_BEHAVIOUR(Spawner)
        bool done = false;
        void onFrame() override {
            if (done) return;
            done = true;
            recorder(world().createObject("late"), "late");
        }
    };
    world.createObject("s").add<Spawner>();
    world.tick();
    // Created and enabled at once (its label is set just after, so it still reads "r").
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable"}));
    journal.clear();
    world.tick();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"late.first", "late.physics", "late.frame", "late.after"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrameCallsAndStartsWhenEnabled) {
    auto& o = world.createObject("o");
    auto& r = recorder(o, "r");
    r.setEnabled(false);
    journal.clear();
    world.tick();
    EXPECT_TRUE(journal.empty());
    r.setEnabled(true);
    world.tick();
    // Enable comes first and no create, as that ran when the behaviour was added.
    EXPECT_EQ(journal.front(), "r.enable");
    EXPECT_EQ(journal[1], "r.first");
}

TEST_F(LifecycleTest, PauseAndResumeReachActiveBehavioursOnly) {
    recorder(world.createObject("on"), "on");
    auto& off = world.createObject("off");
    recorder(off, "off");
    // Deactivated only after it was created, so this covers an object that was once awake.
    off.setActive(false);
    journal.clear();
    world.applicationPause(true);
    world.applicationPause(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"on.pause", "on.resume"}));
}

TEST_F(LifecycleTest, BehavioursWithoutFrameHooksAreNotOnTheFrameLists) {
    EXPECT_EQ(TypeInfo::of<Idle>().hooks(), 0u);
    // Only the three repeated per-frame hooks set bits. Recorder also overrides onFirstFrame,
    // onCreate and others, and these add nothing to the mask.
    EXPECT_EQ(TypeInfo::of<Recorder>().hooks(), kHookFrame | kHookAfterFrame | kHookPhysicsStep);
}

TEST_F(LifecycleTest, BatchedCreationWaitsUntilTheBatchCloses) {
    world.beginBatch();
    auto& o = world.createObject("o");
    recorder(o, "r");
    EXPECT_TRUE(journal.empty());
    world.endBatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable"}));
}

TEST_F(LifecycleTest, ObjectsKeptAcrossScenesSurviveAClear) {
    auto& keep = world.createObject("keep");
    world.keepAcrossScenes(keep);
    world.createObject("drop");
    world.clearScene();
    EXPECT_NE(world.findIncludingInactive("keep"), nullptr);
    // This lookup sees inactive objects too, so null means "drop" is gone and not merely switched
    // off.
    EXPECT_EQ(world.findIncludingInactive("drop"), nullptr);
}

TEST_F(LifecycleTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
    world.time().timeScale = 0;
    for (int i = 0; i < 60; ++i)
        world.tick();
    EXPECT_DOUBLE_EQ(world.time().time, 0.0);
    // Sixty ticks make one real second, so each tick is worth 1/60 s whatever the time scale.
    EXPECT_NEAR(world.time().realTime, 1.0, 1e-5);
}

TEST_F(LifecycleTest, HalfSpeedRunsAPhysicsStepEveryOtherFrame) {
    auto& o = world.createObject("o");
    recorder(o, "r");
    world.time().timeScale = 0.5f;
    world.tick();
    journal.clear();
    for (int i = 0; i < 4; ++i)
        world.tick();
    // Full speed runs one physics step per tick, so four ticks at half speed hold 4 x 0.5 = 2
    // steps of game time.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.physics"), 2);
}
