// The animator's parameters, its choice of state, and the pose read from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "field_filling.h"
#include "support/log_capture.h"

using namespace engine;

namespace {

using menagerie::testing::logLinesWith;

// A controller in the shape content uses: idle by default, walk/run by flags, a numbered
// behaviour state, and an attack trigger.
const char* kController = R"({
    "parameters": [
        {"name": "walk", "type": "bool"},
        {"name": "run", "type": "bool", "default": false},
        {"name": "State", "type": "int", "default": 0},
        {"name": "speed", "type": "float", "default": 0.5},
        {"name": "attack", "type": "trigger"},
        {"name": "die", "type": "bool"}
    ],
    "states": [
        {"name": "idle"},
        {"name": "death", "when": {"bool": "die", "is": true}},
        {"name": "run", "when": {"bool": "run", "is": true}},
        {"name": "graze", "when": {"int": "State", "equals": 3}},
        {"name": "walk", "when": {"bool": "walk", "is": true}},
        {"name": "sprint", "when": {"float": "speed", "above": 2}},
        {"name": "attack", "when": {"trigger": "attack"}},
        {"name": "escape"}
    ]
})";

// One animated object in a world of its own for each test. The references point into the world, so
// world must stay the first member: members are built in the order they are declared.
struct AnimatorTest : ::testing::Test {
    World world;
    GameObject& cow = world.createObject("cow");
    Animator& animator = cow.add<Animator>();
    void SetUp() override {
        // fill() returns an empty string on success and the error message otherwise, so a failure
        // prints the reason.
        ASSERT_EQ(testing_support::fill(animator, Json::parse(kController)), "");
    }
};

}  // namespace

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepWhatIsWritten) {
    EXPECT_FALSE(animator.getBool("run"));
    EXPECT_FLOAT_EQ(animator.getFloat("speed"), 0.5f);
    animator.setBool("run", true);
    animator.setInteger("State", 4);
    animator.setFloat("speed", 1.25f);
    EXPECT_TRUE(animator.getBool("run"));
    EXPECT_EQ(animator.getInteger("State"), 4);
    EXPECT_FLOAT_EQ(animator.getFloat("speed"), 1.25f);
}

TEST_F(AnimatorTest, AnUndefinedParameterWarnsOnceAndChangesNothing) {
    // The log is shared between tests, so it is emptied before lines are counted.
    log().clearRecent();
    for (int i = 0; i < 3; ++i) {
        animator.setBool("fly", true);
        animator.setInteger("fly", 2);
        EXPECT_FALSE(animator.getBool("fly"));
    }
    animator.setTrigger("roar");
    world.tick();
    // Nine calls named "fly", through two setters and a getter, give one line: the warning is
    // limited per name, not per call or per function.
    EXPECT_EQ(logLinesWith("\"fly\""), 1);
    EXPECT_EQ(logLinesWith("\"roar\""), 1);
    EXPECT_EQ(animator.currentState(), "idle");
}

TEST_F(AnimatorTest, TheFirstStateWhoseConditionHoldsIsCurrentElseTheDefault) {
    struct Case {
        bool walk, run, die;
        int state;
        float speed;
        const char* expected;
    };
    // States are tried in the order the controller lists them. With walk and run both set, run
    // wins because it comes first; State 3 gives graze ahead of walk; and with everything set,
    // death wins. "above" is strict, so speed 2 stays idle and 2.5 gives sprint. Reordering the
    // states in the controller changes these results.
    const Case cases[] = {
        {false, false, false, 0, 0, "idle"},      {true, false, false, 0, 0, "walk"},
        {true, true, false, 0, 0, "run"},         {true, false, false, 3, 0, "graze"},
        {false, false, false, 2, 0, "idle"},      {false, false, false, 0, 2, "idle"},
        {false, false, false, 0, 2.5f, "sprint"}, {true, true, true, 3, 3, "death"},
    };
    for (const Case& c : cases) {
        // Every parameter is written for each case, so no value is left over from the one before.
        animator.setBool("walk", c.walk);
        animator.setBool("run", c.run);
        animator.setBool("die", c.die);
        animator.setInteger("State", c.state);
        animator.setFloat("speed", c.speed);
        world.tick();
        EXPECT_EQ(animator.currentState(), c.expected)
            << c.walk << c.run << c.die << " State " << c.state << " speed " << c.speed;
    }
}

TEST_F(AnimatorTest, APlayedStateHoldsUntilTheConditionsChooseDifferently) {
    animator.setBool("walk", true);
    world.tick();
    // "escape" has no condition, so play() is the way into it here. The conditions still choose
    // walk on each tick, but as that choice has not changed, the played state stays.
    animator.play("escape");
    for (int i = 0; i < 30; ++i)
        world.tick();
    EXPECT_EQ(animator.currentState(), "escape");
    // 30 ticks at 60 frames a second make half a second.
    EXPECT_NEAR(animator.stateTime(), 0.5, 1e-4);
    // The choice moves from walk to run, and that change ends the played state.
    animator.setBool("run", true);
    world.tick();
    EXPECT_EQ(animator.currentState(), "run");
    // The tick that enters a state does not add to its time.
    EXPECT_EQ(animator.stateTime(), 0);
}

TEST_F(AnimatorTest, PlayingAnUnknownStateWarnsOnceAndKeepsTheCurrentOne) {
    log().clearRecent();
    animator.play("moonwalk");
    animator.play("moonwalk");
    EXPECT_EQ(animator.currentState(), "idle");
    // Two calls, one warning.
    EXPECT_EQ(logLinesWith("moonwalk"), 1);
}

TEST_F(AnimatorTest, ATriggerEntersItsStateOnceAndIsSpent) {
    world.tick();
    // Setting the trigger changes nothing by itself; the next tick reads it and enters the state.
    animator.setTrigger("attack");
    world.tick();
    EXPECT_EQ(animator.currentState(), "attack");
    for (int i = 0; i < 10; ++i)
        world.tick();
    EXPECT_EQ(animator.currentState(), "attack");  // it holds as a played state does
    // With the trigger spent, the conditions chose idle during those ten ticks without ending the
    // attack. Setting walk changes that choice, and so the attack ends.
    animator.setBool("walk", true);
    world.tick();
    EXPECT_EQ(animator.currentState(), "walk");
    world.tick();
    EXPECT_EQ(animator.currentState(), "walk");  // the trigger did not stay set
}

TEST_F(AnimatorTest, ADisabledAnimatorKeepsItsParametersButDoesNotAdvance) {
    for (int i = 0; i < 5; ++i)
        world.tick();
    const double before = animator.stateTime();
    animator.setEnabled(false);
    // Writes are still stored while the animator is disabled; they take effect on the first tick
    // after it is enabled again.
    animator.setBool("walk", true);
    for (int i = 0; i < 10; ++i)
        world.tick();
    EXPECT_EQ(animator.currentState(), "idle");
    // Exact equality is meant here: no time at all may be added while disabled.
    EXPECT_EQ(animator.stateTime(), before);
    EXPECT_TRUE(animator.getBool("walk"));
    animator.setEnabled(true);
    world.tick();
    EXPECT_EQ(animator.currentState(), "walk");
}

TEST_F(AnimatorTest, ThePoseSwingsLegsWhileMovingLungesOnAttackAndLiesDownOnDeath) {
    world.tick();
    EXPECT_EQ(animator.pose().legSwing, 0);
    animator.setBool("run", true);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        world.tick();
        // The swing goes both ways, so its size is compared. One second of frames is sampled
        // because a single frame could catch the legs near the middle.
        widest = std::max(widest, std::abs(animator.pose().legSwing));
    }
    EXPECT_GT(widest, 0.5f);
    animator.setBool("run", false);
    for (int i = 0; i < 60; ++i)
        world.tick();
    // A second after stopping, the legs must be back at exactly 0, not just close to it.
    EXPECT_EQ(animator.pose().legSwing, 0);

    animator.setTrigger("attack");
    float strongest = 0;
    // The lunge has to pass 0.9 within the first 12 frames, a fifth of a second.
    for (int i = 0; i < 12; ++i) {
        world.tick();
        strongest = std::max(strongest, animator.pose().lunge);
    }
    EXPECT_GT(strongest, 0.9f);
    for (int i = 0; i < 30; ++i)
        world.tick();
    // The lunge is a single movement: it is over after 42 frames, though nothing has chosen
    // another state.
    EXPECT_EQ(animator.pose().lunge, 0);

    animator.setBool("die", true);
    for (int i = 0; i < 60; ++i)
        world.tick();
    // Lying down ends at exactly 1 and is complete within one second.
    EXPECT_EQ(animator.pose().lie, 1);
}

TEST(AnimatorContent, BadControllersAreRefusedWithAMessageNamingTheProblem) {
    struct Case {
        const char* fields;
        const char* fragment;
    };
    // Each case pairs faulty fields with a piece of text the message must contain. A parameter
    // needs a name, a known type and a default of that type, so 1 is no bool and 1.5 no int. A
    // condition tests exactly one parameter with one comparison that suits its type: "is" for a
    // bool, and no "equals" for a float. Unknown keys such as "after" are refused too.
    const Case cases[] = {
        {R"({"parameters": [{"name": "run"}]})", "\"type\""},
        {R"({"parameters": [{"name": "run", "type": "boolean"}]})", "\"type\""},
        {R"({"parameters": [{"name": "run", "type": "bool", "default": 1}]})", "default"},
        {R"({"parameters": [{"name": "n", "type": "int", "default": 1.5}]})", "default"},
        {R"({"parameters": [{"type": "bool"}]})", "\"name\""},
        {R"({"states": [{"name": "a", "when": {"bool": "run"}}]})", "\"is\""},
        {R"({"states": [{"name": "a", "when": {"int": "State", "is": 3, "above": 1}}]})",
         "more than one"},
        {R"({"states": [{"name": "a", "when": {"float": "speed", "equals": 1}}]})", "above"},
        {R"({"states": [{"name": "a", "when": {"int": "State", "equals": "3"}}]})", "equals"},
        {R"({"states": [{"name": "a", "when": {"bool": "a", "int": "b", "is": true}}]})",
         "exactly one"},
        {R"({"states": [{"name": "a", "after": 2}]})", "after"},
    };
    for (const Case& c : cases) {
        // Each case gets a new world and animator, so a refused fill cannot affect the next one.
        World world;
        auto& animator = world.createObject("o").add<Animator>();
        std::string message = testing_support::fill(animator, Json::parse(c.fields));
        EXPECT_NE(message.find(c.fragment), std::string::npos)
            << c.fields << "\n  gave: " << message;
    }
}

TEST(AnimatorContent, AControllerWritesBackToTheSameForm) {
    World world;
    auto& animator = world.createObject("o").add<Animator>();
    ASSERT_EQ(testing_support::fill(animator, Json::parse(kController)), "");
    const TypeInfo& type = animator.typeInfo();
    auto& copy = world.createObject("copy").add<Animator>();
    // Each field is written through the type information, giving an object of the same shape that
    // fill() reads.
    Json written{{"parameters", type.field("parameters")->write(&animator)},
                 {"states", type.field("states")->write(&animator)}};
    ASSERT_EQ(testing_support::fill(copy, written), "");
    // The copy is compared with the first written form and not with the source text, which may
    // leave out defaults.
    EXPECT_EQ(type.field("states")->write(&copy), written["states"]);
    EXPECT_EQ(type.field("parameters")->write(&copy), written["parameters"]);
}
