// The player's animal: walking, running, turning, jumping and timed attacks, as the keys, the
// axes and the on-screen buttons drive it, and what the animator is told about it.
#include "game/packages/animal_controller.h"

#include <algorithm>
#include <vector>

#include "engine/physics_components/physics_components.h"
#include "package_test_world.h"

using namespace engine;
using game::AnimalController;
using package_tests::expectNear;

namespace {

// Drives one controller through axis overrides, key presses and direct calls, steps the world,
// then compares the object's position and heading, the controller's state and the animator's
// parameters with values worked out by hand. The members build on one another in declaration
// order: the object, its animator, then a controller pointed at that animator. SetUp hangs
// counters on both attack events and runs one frame before a test body starts. An axis override
// holds until it is changed, so later steps of a test run under whatever earlier ones left set.
struct AnimalControllerTest : package_tests::PackageWorld {
    GameObject& goat = world.createObject("Player");
    Animator& animator = goat.add<Animator>();
    // The lambda runs while the fixture is being constructed, so goat and animator must stay
    // declared above it. It fills in the parameters first, then adds the controller and hands it
    // the animator.
    AnimalController& controller = [this]() -> AnimalController& {
        animator.parameters = {
            {"State", ParameterType::Int, 0},   {"Mode", ParameterType::Int, 0},
            {"walk", ParameterType::Bool, 0},   {"run", ParameterType::Bool, 0},
            {"attack", ParameterType::Bool, 0}, {"Jump", ParameterType::Bool, 0},
            {"die", ParameterType::Bool, 0},
        };
        auto& c = goat.add<AnimalController>();
        c.animator = &animator;
        return c;
    }();
    int attacks = 0, specialAttacks = 0;

    void SetUp() override {
        controller.onAttack.listeners.push_back([this] { ++attacks; });
        controller.onSpecialAttack.listeners.push_back([this] { ++specialAttacks; });
        world.tick();  // first frame: everything awake
    }
};

TEST_F(AnimalControllerTest, WalksForwardAtWalkSpeedWhileVerticalIsHeld) {
    input.setAxisOverride("Vertical", 1);
    runSeconds(1);
    expectNear(goat.position(), {0, 0, 3});
    EXPECT_EQ(controller.State(), AnimalController::kWalk);
    EXPECT_FLOAT_EQ(controller.speed, 3);
    EXPECT_EQ(animator.getInteger("State"), 1);
    EXPECT_TRUE(animator.getBool("walk"));

    input.setAxisOverride("Vertical", -1);
    runSeconds(1);
    expectNear(goat.position(), {0, 0, 0});

    input.setAxisOverride("Vertical", 0);
    world.tick();
    EXPECT_EQ(controller.State(), AnimalController::kIdle);
    EXPECT_FALSE(animator.getBool("walk"));
}

TEST_F(AnimalControllerTest, RunsAtRunSpeedWithTheToggleOrTheHeldShiftKey) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "left shift held" : "SetRun(true)");
        goat.setPosition({});
        if (byKey)
            input.pressKey("left shift");
        else
            controller.SetRun(true);
        input.setAxisOverride("Vertical", 1);
        runSeconds(1);
        expectNear(goat.position(), {0, 0, 7});
        EXPECT_EQ(controller.State(), AnimalController::kRun);
        EXPECT_TRUE(animator.getBool("run"));
        EXPECT_FALSE(animator.getBool("walk"));
        // Both ways of running are undone whichever pass this was; a toggle left on would make the
        // shift pass succeed without the key.
        input.releaseKey("left shift");
        controller.SetRun(false);
    }
}

TEST_F(AnimalControllerTest, TurnsAtTurnSpeedAndThenWalksTheNewWay) {
    input.setAxisOverride("Horizontal", 1);  // right
    runSeconds(0.5);
    const float degrees = 0.5f * 160;
    expectNear(goat.forward(), {std::sin(degrees * kDegToRad), 0, std::cos(degrees * kDegToRad)});
    expectNear(goat.position(), {0, 0, 0});  // turning on the spot
    EXPECT_EQ(controller.State(), AnimalController::kIdle);

    input.setAxisOverride("Horizontal", 0);
    input.setAxisOverride("Vertical", 1);
    runSeconds(1);
    // It turned at the origin, so its position is forward times 3 units, which is 3 * sin(80
    // degrees) = 2.95 along x.
    expectNear(goat.position(), goat.forward() * 3.0f);
    EXPECT_GT(goat.position().x, 2.9f);
}

TEST_F(AnimalControllerTest, WithNoGroundAnywhereItKeepsItsHeight) {
    goat.setPosition({0, 5, 0});
    input.setAxisOverride("Vertical", 1);
    runSeconds(1);
    expectNear(goat.position(), {0, 5, 3});
    // With nothing to stand on, the height it was placed at counts as ground, so it is not
    // falling.
    EXPECT_TRUE(controller.grounded());
}

TEST_F(AnimalControllerTest, JumpsUnderGravityAndLandsWhereItLeft) {
    // v = 6, g = 18: up for 1/3 s to a height of 1, down again at 2/3 s.
    controller.Jump();
    std::vector<float> heights;
    for (int frame = 0; frame < 40; ++frame) {
        world.tick();
        heights.push_back(goat.position().y);
        if (frame == 5) {
            EXPECT_EQ(controller.State(), AnimalController::kJump);
            EXPECT_TRUE(animator.getBool("Jump"));
            // Had this taken, the speed would be back at 6 well above the ground, and both the
            // peak and the landing frame below would be off.
            controller.Jump();  // no second jump in the air
        }
    }
    const float peak = *std::max_element(heights.begin(), heights.end());
    // Frame steps shift the peak a little: with 18 / 60 = 0.3 taken off the speed before each
    // move, the sum would top out at 0.95.
    EXPECT_NEAR(peak, 1.0f, 0.08f);
    EXPECT_GT(heights[35], 0.0f);  // still in the air just before 2/3 s...
    EXPECT_EQ(heights[39], 0.0f);  // ...and down on the spot it left
    EXPECT_TRUE(controller.grounded());
    EXPECT_EQ(controller.State(), AnimalController::kIdle);
    EXPECT_FALSE(animator.getBool("Jump"));
}

TEST_F(AnimalControllerTest, TheSpaceKeyJumps) {
    tap("space");
    EXPECT_FALSE(controller.grounded());
    EXPECT_GT(goat.position().y, 0.0f);
}

// Frame by frame from the press: the strike lands at 0.2 s (frame 12) and the attack ends at
// 0.5 s (frame 30); "Mode" holds the attack's value from the press itself until the end.
TEST_F(AnimalControllerTest, AnAttackHoldsItsModeFromThePressToTheEnd) {
    // Member pointers let one loop body press either attack and read its counter, while also
    // checking that the other counter stays at zero.
    struct Case {
        const char* name;
        void (AnimalController::*press)();
        int strikeMode;
        int AnimalControllerTest::*fired;
        int AnimalControllerTest::*notFired;
    };
    const Case cases[] = {
        {"bite", &AnimalController::Attack, 1001, &AnimalControllerTest::attacks,
         &AnimalControllerTest::specialAttacks},
        {"special", &AnimalController::SpecialAttack, 1002, &AnimalControllerTest::specialAttacks,
         &AnimalControllerTest::attacks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        attacks = specialAttacks = 0;
        (controller.*c.press)();
        EXPECT_EQ(controller.State(), AnimalController::kAttack);
        EXPECT_EQ(animator.getInteger("Mode"), c.strikeMode);
        // Four frames past the end show that Mode stays at 0, and leave the controller idle so
        // that the next case's press is accepted.
        for (int frame = 1; frame <= 34; ++frame) {
            world.tick();
            EXPECT_EQ(controller.Mode(), frame < 30 ? c.strikeMode : 0) << "frame " << frame;
            EXPECT_EQ(animator.getInteger("Mode"), controller.Mode()) << "frame " << frame;
            EXPECT_EQ(controller.State(), frame < 30 ? 4 : 0) << "frame " << frame;
            EXPECT_EQ(this->*c.fired, frame >= 12 ? 1 : 0) << "frame " << frame;
            // A second press that took hold at frame 15 would strike again at 27 and end at 45, so
            // the count of 1 and the end at 30 both rule it out.
            if (frame == 15) (controller.*c.press)();  // pressing again mid-attack does nothing
        }
        EXPECT_EQ(this->*c.notFired, 0);
    }
}

TEST_F(AnimalControllerTest, TheStrikeIsAlreadyInTheAnimatorWhenOnAttackFires) {
    int modeSeen = -1;
    controller.onAttack.listeners.push_back([&] { modeSeen = animator.getInteger("Mode"); });
    controller.Attack();
    runSeconds(0.3);
    EXPECT_EQ(modeSeen, 1001);
}

TEST_F(AnimalControllerTest, TheAttackKeysStartABiteAndASpecialAttack) {
    tap("j");
    // 36 frames outlast the 30-frame attack, so k is tapped from idle rather than mid-attack.
    runSeconds(0.6);
    tap("k");
    runSeconds(0.6);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(specialAttacks, 1);
}

TEST_F(AnimalControllerTest, WhileDisabledItNeitherMovesNorStrikes) {
    controller.Attack();
    // Five frames stop short of the strike at frame 12, so the attack is still pending when the
    // controller goes off.
    runFrames(5);
    controller.setEnabled(false);
    // Checked with no frame between: switching off clears the mode and the animator's state at
    // once.
    EXPECT_EQ(controller.Mode(), 0);
    EXPECT_EQ(animator.getInteger("State"), 0);

    input.setAxisOverride("Vertical", 1);
    input.setAxisOverride("Horizontal", 1);
    controller.Attack();
    controller.Jump();
    tap("j");
    runSeconds(1);
    expectNear(goat.position(), {0, 0, 0});
    expectNear(goat.forward(), {0, 0, 1});
    EXPECT_EQ(attacks, 0);  // the attack begun before switching off never lands

    controller.setEnabled(true);
    runSeconds(1);
    EXPECT_EQ(attacks, 0);
    // Both axes are still held, so it walks an arc: 3 units/s at 160 degrees/s is a radius of
    // about 1.07, which leaves it some 2.1 units from the start after a second. Hence a bound of
    // 1.0 rather than nearly 3.
    EXPECT_GT(goat.position().length(), 1.0f);
}

TEST_F(AnimalControllerTest, WhileTheAnimatorSaysDieItNeitherMovesNorStrikes) {
    controller.Attack();
    runFrames(13);  // struck, still attacking
    ASSERT_EQ(animator.getInteger("Mode"), 1001);
    animator.setBool("die", true);
    // The flag is set on the animator alone; the controller reads it there and drops the attack
    // within one frame.
    world.tick();
    EXPECT_EQ(animator.getInteger("Mode"), 0);  // a dead animal's bite lands on nobody

    const Vec3 before = goat.position();
    input.setAxisOverride("Vertical", 1);
    controller.Attack();
    controller.SpecialAttack();
    controller.Jump();
    runSeconds(1);
    expectNear(goat.position(), before);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(specialAttacks, 0);
    EXPECT_TRUE(controller.grounded());
}

TEST_F(AnimalControllerTest, AnAnimatorLackingSomeParametersIsNoObstacle) {
    GameObject& sheep = world.createObject("Sheep");
    auto& plain = sheep.add<Animator>();
    // Mode, walk and the rest are missing, yet State must still be written and the strike must
    // still fire.
    plain.parameters = {{"State", ParameterType::Int, 0}};
    auto& walker = sheep.add<AnimalController>();
    walker.animator = &plain;
    int strikes = 0;
    walker.onAttack.listeners.push_back([&] { ++strikes; });
    world.tick();
    walker.Attack();
    runSeconds(0.6);
    input.setAxisOverride("Vertical", 1);
    runSeconds(1);
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(plain.getInteger("State"), 1);
}

TEST_F(AnimalControllerTest, WithoutAnAnimatorItStillMovesAndAttacks) {
    controller.animator = nullptr;
    controller.Attack();
    input.setAxisOverride("Vertical", 1);
    runSeconds(1);
    EXPECT_EQ(attacks, 1);
    // Half of this second is an attack, yet nearly the full 3 units are covered: attacking does
    // not stop the walk.
    EXPECT_GT(goat.position().z, 2.9f);
}

}  // namespace

namespace {

TEST_F(AnimalControllerTest, AHoldOnTheBodysPositionKeepsItInPlaceButLetsItTurn) {
    auto& body = goat.add<Rigidbody>();
    body.isKinematic = true;
    body.setConstraints({"positionX", "positionY", "positionZ", "rotationX", "rotationZ"});
    input.setAxisOverride("Vertical", 1);
    input.setAxisOverride("Horizontal", 1);
    runSeconds(0.5);
    EXPECT_NEAR(goat.position().x, 0, 1e-4);
    EXPECT_NEAR(goat.position().z, 0, 1e-4);
    EXPECT_LT(goat.forward().z, 0.99f) << "turning is not held";

    body.setConstraints({"rotationX", "rotationZ"});  // the release clears the position axes only
    runSeconds(0.5);
    EXPECT_GT(goat.position().length(), 0.5f);
}

TEST_F(AnimalControllerTest, WithItsAttackKeysOffJAndKDoNothing) {
    controller.useAttackKeys = false;
    tap("j");
    runSeconds(0.6);
    tap("k");
    runSeconds(0.6);
    EXPECT_EQ(attacks + specialAttacks, 0);
    controller.Attack();  // the on-screen control still works
    runSeconds(0.6);
    EXPECT_EQ(attacks, 1);
}

}  // namespace

namespace {

TEST_F(AnimalControllerTest, AHeldTurnKeyEasesInSoATapTurnsALittle) {
    controller.turnEaseIn = 0.25f;
    input.pressKey("d");
    runSeconds(0.1);
    // The angle off +z, where the goat started facing. Rounding can push forward().z a hair past
    // 1, where acos gives NaN, hence the clamp.
    const float afterTap = std::acos(std::clamp(goat.forward().z, -1.0f, 1.0f)) / kDegToRad;
    EXPECT_LT(afterTap, 0.1f * 160 * 0.5f) << "a tenth of a second turns under half the rate";
    EXPECT_GT(afterTap, 0.5f);
    runSeconds(0.4);  // half a second in all: the ease (an eighth of a second lost) then full
    const float held = std::acos(std::clamp(goat.forward().z, -1.0f, 1.0f)) / kDegToRad;
    // Ramping up evenly over 0.25 s loses half of it, so 160 * 0.375 = 60 degrees; the same ramp
    // gives only about 3 after the first 0.1 s.
    EXPECT_NEAR(held, 160 * (0.5f - 0.125f), 2.0f);
    input.releaseKey("d");

    // A stick or a scenario's axis turns at once.
    goat.setRotation(Quat::identity());
    input.setAxisOverride("Horizontal", 1);
    runSeconds(0.1);
    // Six frames at the full rate make 160 * 0.1 = 16, with no ramp although turnEaseIn is still
    // 0.25.
    EXPECT_NEAR(std::acos(std::clamp(goat.forward().z, -1.0f, 1.0f)) / kDegToRad, 16, 0.5f);
}

}  // namespace
