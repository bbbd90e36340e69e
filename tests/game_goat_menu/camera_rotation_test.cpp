// The showcase camera circles its orbit point at rotationSpeed degrees per game second and
// always faces its target.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "game/goat/goat_mainmenu.h"

namespace {

float angleAbout(engine::Vec3 p, engine::Vec3 centre) {
    return std::atan2(p.x - centre.x, p.z - centre.z) * 180.0f / 3.14159265f;
}

}  // namespace

TEST(ShowcaseCamera, CirclesTheOrbitPointAtItsSpeedAndFacesTheTarget) {
    engine::World world;
    engine::GameObject& target = world.createObject("Focus");
    target.setPosition({0, 1, 0});
    engine::GameObject& cam = world.createObject("Camera");
    cam.setPosition({0, 2, 5});
    auto& orbit = cam.add<game::Camera_Rotation_mainmenu>();
    orbit.target = target;
    orbit.offset = {0, 0, 0};
    orbit.rotationSpeed = 30;
    world.tick();  // first frame: the camera's frame also runs
    float start = angleAbout(cam.position(), target.position());
    for (int i = 0; i < 60; ++i)
        world.tick();  // one more second
    float turned = angleAbout(cam.position(), target.position()) - start;
    EXPECT_NEAR(std::fabs(turned), 30.0f, 1.0f);
    engine::Vec3 d = cam.position() - target.position();
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 5.0f, 1e-3);
    EXPECT_NEAR(cam.position().y, 2.0f, 1e-3);
    // After the turn the camera is looked at the target again on the next frame.
    world.tick();
    engine::Vec3 toTarget = target.position() - cam.position();
    engine::Vec3 f = cam.forward();
    float len =
        std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y + toTarget.z * toTarget.z);
    float cosine = (f.x * toTarget.x + f.y * toTarget.y + f.z * toTarget.z) / len;
    EXPECT_GT(cosine, 0.99f);
}

TEST(ShowcaseCamera, StandsStillWhileTheGameIsStoppedAndWithoutATarget) {
    engine::World world;
    engine::GameObject& target = world.createObject("Focus");
    engine::GameObject& cam = world.createObject("Camera");
    cam.setPosition({0, 2, 5});
    auto& orbit = cam.add<game::Camera_Rotation_mainmenu>();
    orbit.target = target;
    orbit.offset = {0, 0, 0};
    world.time().timeScale = 0;
    for (int i = 0; i < 30; ++i)
        world.tick();
    EXPECT_NEAR(cam.position().x, 0.0f, 1e-4);
    EXPECT_NEAR(cam.position().z, 5.0f, 1e-4);
    world.time().timeScale = 1;
    orbit.target = engine::ObjectRef();
    for (int i = 0; i < 30; ++i)
        world.tick();
    EXPECT_NEAR(cam.position().z, 5.0f, 1e-4);
}
