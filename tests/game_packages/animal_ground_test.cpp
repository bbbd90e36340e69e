// The animal stays on what is below it: solid colliders found by a ray that looks through its
// own body and through triggers, else a terrain, and it falls off ledges and jumps onto them.
// With a capsule body it walks as a character mover, and the same rules hold.
#include <memory>

#include "engine/physics_components/physics_components.h"
#include "game/packages/animal_controller.h"
#include "package_test_world.h"

using namespace engine;
using game::AnimalController;
using package_tests::expectNear;

namespace {

struct AnimalGroundTest : package_tests::PackageWorld {
    GameObject& goat = world.createObject("Player");
    AnimalController* controller = nullptr;

    // A box whose top face is at `top`, spanning x -50..50 and the given z range.
    GameObject& block(const char* name, float top, float depth, float zFrom, float zTo) {
        GameObject& o = world.createObject(name);
        o.setPosition({0, top - depth / 2, (zFrom + zTo) / 2});
        auto& box = o.add<BoxCollider>();
        box.size = {100, depth, zTo - zFrom};
        box.rebuild();
        return o;
    }
    // The goat as the scene builds it: a kinematic body and colliders around it, its own body a
    // box (found about by rays) or a capsule (a character mover).
    void addGoat(Vec3 at, bool capsule = false) {
        goat.setPosition(at);
        auto& body = goat.add<Rigidbody>();
        body.isKinematic = true;
        if (capsule) {
            auto& shape = goat.add<CapsuleCollider>();
            shape.radius = 0.4f;  // the controller's bodyRadius
            shape.height = 1.2f;
            shape.center = {0, 0.6f, 0};
            shape.rebuild();
        } else {
            auto& shape = goat.add<BoxCollider>();
            shape.size = {0.8f, 1.2f, 1.6f};
            shape.center = {0, 0.6f, 0};
            shape.rebuild();
        }
        // A part below the height the ground is searched from, which the ray must look through.
        GameObject& hooves = world.createObject("Hooves", &goat);
        auto& feet = hooves.add<SphereCollider>();
        feet.radius = 0.25f;
        feet.center = {0, 0.25f, 0};
        feet.rebuild();
        controller = &goat.add<AnimalController>();
        world.tick();
    }
};

// Parameter: the goat's body is a capsule.
struct WithPhysics : AnimalGroundTest, ::testing::WithParamInterface<bool> {
    PhysicsSystem& physics = world.addService(std::make_unique<PhysicsSystem>());
    void addGoat(Vec3 at) { AnimalGroundTest::addGoat(at, GetParam()); }
};

TEST_P(WithPhysics, WalksOverGroundItsOwnBodyAndATriggerWithoutClimbingThem) {
    block("Ground", 0, 1, -50, 50);
    GameObject& zone = block("Zone", 1.5f, 3, 2, 4);
    zone.get<BoxCollider>()->isTrigger = true;
    zone.get<BoxCollider>()->rebuild();
    addGoat({0, 0, 0});
    input.setAxisOverride("Vertical", 1);
    for (int frame = 0; frame < 120; ++frame) {
        world.tick();
        ASSERT_NEAR(goat.position().y, 0, 0.01f) << "frame " << frame;  // within the contact margin
    }
    EXPECT_NEAR(goat.position().z, 6, 1e-2f);
}

TEST_P(WithPhysics, StepsUpALowStepAndStandsOnIt) {
    block("Ground", 0, 1, -50, 50);
    block("Step", 0.4f, 1, 2, 20);
    addGoat({0, 0, 0});
    input.setAxisOverride("Vertical", 1);
    runSeconds(1.5);
    EXPECT_NEAR(goat.position().y, 0.4f, 1e-3f);
    EXPECT_TRUE(controller->grounded());
}

TEST_P(WithPhysics, WalksOffALedgeAndFallsToTheGroundBelow) {
    block("Ground", 0, 1, -50, 50);
    block("Ledge", 2, 2, -10, 1);
    addGoat({0, 2, 0});
    input.setAxisOverride("Vertical", 1);
    runSeconds(0.5);  // over the edge after 1/3 s
    EXPECT_FALSE(controller->grounded());
    EXPECT_LT(goat.position().y, 2);
    EXPECT_EQ(controller->State(), AnimalController::kJump);
    runSeconds(0.5);  // a 2-unit drop takes 0.47 s
    EXPECT_TRUE(controller->grounded());
    EXPECT_NEAR(goat.position().y, 0, 1e-3f);
}

TEST_P(WithPhysics, JumpsUpOntoALedgeTooHighToStepOnto) {
    block("Ground", 0, 1, -50, 50);
    block("Ledge", 0.8f, 1, 1, 20);
    addGoat({0, 0, 0});
    input.setAxisOverride("Vertical", 1);
    controller->Jump();
    runSeconds(1.5);
    EXPECT_TRUE(controller->grounded());
    EXPECT_NEAR(goat.position().y, 0.8f, 1e-3f);
}

TEST_P(WithPhysics, StopsAtAWallAndSlidesAlongItWhenWalkingAtAnAngle) {
    block("Ground", 0, 1, -50, 50);
    block("Wall", 3, 3, 3, 4);
    addGoat({0, 0, 0});
    input.setAxisOverride("Vertical", 1);
    runSeconds(2);
    EXPECT_NEAR(goat.position().z, 3 - controller->bodyRadius, 0.05f);
    EXPECT_NEAR(goat.position().y, 0, 0.01f);
    EXPECT_EQ(controller->speed, 0);

    // Half-turned towards +x, half the walk goes along the wall.
    goat.setRotation(Quat::euler({0, 45, 0}));
    runSeconds(1);
    EXPECT_NEAR(goat.position().z, 3 - controller->bodyRadius, 0.05f);
    EXPECT_NEAR(goat.position().x, controller->walkSpeed * 0.7071f, 0.1f);
}

TEST_P(WithPhysics, WalksIntoALooseBallRatherThanStoppingAtIt) {
    block("Ground", 0, 1, -50, 50);
    GameObject& ball = world.createObject("Ball");
    ball.setPosition({0, 0.9f, 2});
    auto& shape = ball.add<SphereCollider>();
    shape.radius = 0.5f;
    shape.rebuild();
    ball.add<Rigidbody>();
    addGoat({0, 0, 0});
    input.setAxisOverride("Vertical", 1);
    runSeconds(1);
    EXPECT_GT(goat.position().z, 2.5f);
}

TEST_P(WithPhysics, DoesNotWalkAlongPositionAxesItsBodyHolds) {
    block("Ground", 0, 1, -50, 50);
    addGoat({0, 0, 0});
    goat.get<Rigidbody>()->setConstraints({"positionX", "positionZ"});
    input.setAxisOverride("Vertical", 1);
    runSeconds(1);
    EXPECT_NEAR(goat.position().z, 0, 1e-4f);
    EXPECT_EQ(controller->speed, 0);
    EXPECT_EQ(controller->State(), AnimalController::kIdle);
    goat.get<Rigidbody>()->releaseConstraints();
    runSeconds(1);
    EXPECT_NEAR(goat.position().z, controller->walkSpeed, 0.05f);
}

TEST_P(WithPhysics, NeitherWalksNorFallsWhileItsBodyHoldsEveryPositionAxis) {
    block("Ground", 0, 1, -50, 50);
    addGoat({0, 1, 0});  // in the air
    goat.get<Rigidbody>()->setConstraints({"position"});
    const Vec3 held = goat.position();
    input.setAxisOverride("Vertical", 1);
    runSeconds(1);
    EXPECT_NEAR(goat.position().y, held.y, 1e-4f);
    EXPECT_NEAR(goat.position().z, held.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(BoxOrCapsule, WithPhysics, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Capsule" : "Box";
                         });

TEST_F(AnimalGroundTest, WithoutPhysicsATerrainHoldsItUpAtItsOffset) {
    GameObject& land = world.createObject("Terrain");
    auto& terrain = land.add<TerrainObject>();
    terrain.hillHeight = 3;
    terrain.hillScale = 20;
    goat.setPosition({0, 10, 0});
    controller = &goat.add<AnimalController>();
    controller->groundOffset = 0.5f;
    world.tick();
    input.setAxisOverride("Vertical", 1);
    input.setAxisOverride("Horizontal", 0.3f);
    for (int frame = 0; frame < 180; ++frame) {
        world.tick();
        if (!controller->grounded()) continue;  // dropping from the start height
        const Vec3 p = goat.position();
        ASSERT_NEAR(p.y, terrain.heightAt(p.x, p.z) + 0.5f, 1e-3f) << "frame " << frame;
    }
    EXPECT_TRUE(controller->grounded());
}

}  // namespace
