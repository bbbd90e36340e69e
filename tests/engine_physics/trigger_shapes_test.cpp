// Triggers against solid shapes of every kind: the touch starts where the shapes themselves meet,
// not where their bounding boxes do, and ends once they are apart again.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "physics_test_support.h"

using namespace physics_test;

namespace {

constexpr float kSqrt2 = 1.41421356f;

struct TriggerShapeCase {
    const char* name;
    Shape trigger;
    float triggerYawDegrees;
    Shape body;
    float pathZ;     // the body slides along x at this z
    float touchAtX;  // where the shapes first meet, coming from -x (the path is symmetric)
};

class TriggerShapes : public testing::TestWithParam<TriggerShapeCase> {};

TEST_P(TriggerShapes, TouchStartsAndEndsWhereTheShapesMeet) {
    const TriggerShapeCase& c = GetParam();
    PhysicsWorld world;
    BodyDesc zone = triggerAt(c.trigger, BodyKind::Static, {}, 1);
    zone.rotation = Quat::euler({0, c.triggerYawDegrees, 0});
    addBody(world, zone);
    const float startX = -4;
    const BodyId mover =
        addBody(world, bodyAt(c.body, BodyKind::Kinematic, {startX, 0, c.pathZ}, 2));

    constexpr float kStride = 0.01f;
    std::optional<float> enteredAt, leftAt;
    for (int i = 1; i <= 800; ++i) {
        const float x = startX + kStride * float(i);
        world.setTransform(mover, {x, 0, c.pathZ}, Quat::identity());
        world.step(kStep);
        for (const ContactEvent& e : world.contacts()) {
            if (e.self != mover) continue;
            if (e.kind == ContactKind::TriggerEnter && !enteredAt) enteredAt = x;
            if (e.kind == ContactKind::TriggerExit && !leftAt) leftAt = x;
        }
    }
    ASSERT_TRUE(enteredAt);
    ASSERT_TRUE(leftAt);
    EXPECT_NEAR(*enteredAt, c.touchAtX, 0.015f);
    // Leaving waits for a clear gap of a few centimetres, so touches do not flicker.
    EXPECT_GT(*leftAt, -c.touchAtX);
    EXPECT_LT(*leftAt, -c.touchAtX + 0.08f);
}

// The diamond is a unit box turned 45 degrees: |x| + |z| <= sqrt(2). A path at z = 1 meets its
// slanted face well after the bounding boxes start to overlap.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerShapes,
    testing::Values(
        TriggerShapeCase{"SphereThroughSphere", Shape::sphere(1), 0, Shape::sphere(0.5f), 0, -1.5f},
        TriggerShapeCase{"BoxThroughSphere", Shape::sphere(1), 0, Shape::box({0.5f, 0.5f, 0.5f}), 0,
                         -1.5f},
        TriggerShapeCase{"SphereBesideDiamond", Shape::box({1, 1, 1}), 45, Shape::sphere(0.5f), 1,
                         -(kSqrt2 - 1) - 0.5f * kSqrt2},
        TriggerShapeCase{"BoxBesideDiamond", Shape::box({1, 1, 1}), 45,
                         Shape::box({0.25f, 0.25f, 0.25f}), 1, -(kSqrt2 - 0.75f) - 0.25f},
        TriggerShapeCase{"CapsuleThroughBox", Shape::box({1, 1, 1}), 0, Shape::capsule(0.5f, 2), 0,
                         -1.5f}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
