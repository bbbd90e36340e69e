// A world for the packages' tests: input fed as a player or a script would, fixed 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace package_tests {

constexpr float kFrame = 1.0f / 60.0f;

struct PackageWorld : ::testing::Test {
    engine::World world;
    engine::Input& input = world.addService(std::make_unique<engine::Input>());

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            world.tick();
    }
    void runSeconds(double seconds) { runFrames(static_cast<int>(std::lround(seconds * 60.0))); }
    // One frame with a key that goes down before it and up after it.
    void tap(const char* key) {
        input.pressKey(key);
        world.tick();
        input.releaseKey(key);
    }
};

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace package_tests
