// The rig rests behind and above its target by the target's heading and eases after it.
#include "game/packages/camera_rig.h"

#include "package_test_world.h"

using namespace engine;
using game::CameraRig;
using package_tests::expectNear;

namespace {

// Places a target, lets the rig follow it, and compares the camera's position with the rest point
// worked out by hand.
struct CameraRigTest : package_tests::PackageWorld {
    GameObject& goat = world.createObject("Player");
    GameObject& camera = world.createObject("PlayerCM");
    CameraRig& rig = camera.add<CameraRig>();
    void SetUp() override { rig.target = &goat; }
};

TEST_F(CameraRigTest, StartsBehindAndAboveTheTargetLookingJustAboveIt) {
    goat.setPositionAndRotation({5, 0, 5}, Quat::angleAxis(90, Vec3::up()));  // facing +x
    world.tick();
    // A 90 degree heading swings the resting offset {0, 3, -6} to {-6, 3, 0}; added to {5, 0, 5}
    // that is {-1, 3, 5}.
    expectNear(camera.position(), {-1, 3, 5});
    expectNear(camera.forward(), (Vec3{6, -2, 0}).normalized());
}

TEST_F(CameraRigTest, EasesAfterAMovedTargetWithoutOvershootAndSnapsOnRequest) {
    world.tick();
    goat.setPosition({0, 0, 10});
    float lastZ = camera.position().z;
    for (int frame = 0; frame < 120; ++frame) {
        world.tick();
        EXPECT_GE(camera.position().z, lastZ);
        // The rest point is 10 - 6 = 4, which the camera may approach but not pass.
        EXPECT_LE(camera.position().z, 4.0f + 1e-4f);
        lastZ = camera.position().z;
    }
    EXPECT_NEAR(lastZ, 4.0f, 1e-2f);

    goat.setPosition({50, 0, 0});
    rig.SnapNow();
    // No frame runs between: SnapNow moves the camera itself.
    expectNear(camera.position(), {50, 3, -6});
}

}  // namespace
