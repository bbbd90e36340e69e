/*
 * Checks the player's matrix type, mostly against plain engine vector and quaternion arithmetic or
 * points worked out by hand. Points go through transformPoint and the tests look at where they
 * land, which covers composition, the view and projection builders and inversion. The element
 * layout is read directly from the array, because a transposed matrix used consistently could
 * still move points correctly.
 */
#include <gtest/gtest.h>

#include "player/mat4.h"

using engine::Quat;
using engine::Vec3;
using player::Mat4;

namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct TrsCase {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

}  // namespace

TEST(Mat4, TrsScalesThenRotatesThenTranslates) {
    const TrsCase cases[] = {
        {{0, 0, 0}, Quat::identity(), {1, 1, 1}},
        {{1, 2, 3}, Quat::angleAxis(90, Vec3::up()), {2, 1, 1}},
        {{-4, 0.5f, 7}, Quat::euler({30, 45, 60}), {0.5f, 3, 1.5f}},
    };
    const Vec3 points[] = {{1, 0, 0}, {0, 1, 0}, {0.3f, -2, 5}};
    for (const TrsCase& c : cases) {
        Mat4 m = Mat4::trs(c.position, c.rotation, c.scale);
        for (Vec3 p : points) {
            // The expected value uses vectors alone. In the second case (1, 0, 0) scales to (2, 0,
            // 0), turns to (0, 0, -2) and moves to (1, 2, 1); another order would end elsewhere.
            expectNear(m.transformPoint(p), c.rotation * scale(p, c.scale) + c.position);
        }
    }
}

TEST(Mat4, StoresColumnsContiguouslyWithTranslationLast) {
    Mat4 m = Mat4::translation({5, 6, 7});
    // Elements 12 to 15 are the fourth column in column-major order. A row-major matrix would hold
    // the offset in elements 3, 7 and 11.
    EXPECT_EQ(m.m[12], 5);
    EXPECT_EQ(m.m[13], 6);
    EXPECT_EQ(m.m[14], 7);
    EXPECT_EQ(m.m[15], 1);
}

TEST(Mat4, ProductAppliesRightOperandFirst) {
    Mat4 move = Mat4::translation({10, 0, 0});
    Mat4 turn = Mat4::rotation(Quat::angleAxis(90, Vec3::up()));
    Vec3 p{1, 0, 0};
    expectNear((move * turn).transformPoint(p), move.transformPoint(turn.transformPoint(p)));
    // Turning first gives (10, 0, -1) and moving first gives (0, 0, -11), about 14 units apart.
    expectNear((turn * move).transformPoint(p), turn.transformPoint(move.transformPoint(p)));
    // The two orders really differ, so the check above is not vacuous.
    EXPECT_GT(distance((move * turn).transformPoint(p), (turn * move).transformPoint(p)), 1.0f);
}

TEST(Mat4, LookAtPutsTheEyeAtTheOriginFacingMinusZ) {
    Vec3 eye{3, 4, -5}, target{0, 1, 2};
    Mat4 view = Mat4::lookAt(eye, target);
    expectNear(view.transformPoint(eye), {0, 0, 0});
    Vec3 t = view.transformPoint(target);
    EXPECT_NEAR(t.x, 0, 1e-4f);
    EXPECT_NEAR(t.y, 0, 1e-4f);
    // Eye minus target is (3, 3, -7), so the target must land at z = -sqrt(67), about -8.19.
    EXPECT_NEAR(t.z, -distance(eye, target), 1e-4f);
    // A point above the target stays above it on screen.
    EXPECT_GT(view.transformPoint(target + Vec3{0, 1, 0}).y, 0.5f);
}

TEST(Mat4, PerspectiveMapsNearAndFarToTheClipRangeAndFovToTheEdge) {
    Mat4 p = Mat4::perspective(90, 2.0f, 0.5f, 100.0f);
    // The -1 and 1 appear only after the division by w, so transformPoint has to do that division.
    EXPECT_NEAR(p.transformPoint({0, 0, -0.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.transformPoint({0, 0, -100.0f}).z, 1.0f, 1e-3f);
    // With a 90 degree vertical view, y = distance lands on the top edge; x on the side edge at
    // twice that because of the aspect ratio.
    EXPECT_NEAR(p.transformPoint({0, 10, -10}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.transformPoint({20, 0, -10}).x, 1.0f, 1e-4f);
}

TEST(Mat4, InverseUndoesTransformsAndRefusesSingularOnes) {
    const Mat4 samples[] = {
        Mat4::trs({1, 2, 3}, Quat::euler({10, 70, -30}), {2, 0.5f, 3}),
        Mat4::perspective(60, 1.5f, 0.1f, 50) * Mat4::lookAt({4, 3, -2}, {0, 0, 1}),
    };
    for (const Mat4& m : samples) {
        // Starts as the opposite of the expected result, so inverse() has to write the flag
        // itself.
        bool ok = false;
        Mat4 inv = m.inverse(&ok);
        ASSERT_TRUE(ok);
        Mat4 product = m * inv;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(product.at(r, c), r == c ? 1 : 0, 1e-4f);
        }
    }
    bool ok = true;
    // A zero y scale flattens space and makes the determinant 0. The refusal must clear the flag
    // and hand back the identity.
    Mat4 flat = Mat4::scaling({1, 0, 1}).inverse(&ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(flat.m, Mat4::identity().m);
}

TEST(Mat4, CameraViewLooksAlongTheTransformsForward) {
    Quat turn = Quat::angleAxis(90, Vec3::up());  // forward (+z) turns to +x
    Mat4 view = Mat4::cameraView({1, 2, 3}, turn);
    // The quarter turn makes forward +x, so the point is (6, 2, 3), five units ahead. View space
    // looks down -z, hence (0, 0, -5).
    Vec3 ahead = view.transformPoint(Vec3{1, 2, 3} + turn * Vec3::forward() * 5);
    expectNear(ahead, {0, 0, -5});
    EXPECT_GT(view.transformPoint({1, 3, 3}).y, 0.9f);
}
