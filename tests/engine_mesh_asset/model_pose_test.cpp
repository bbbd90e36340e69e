// Posing the fixture column: clips sampled between and on their keys, step keys, scale, time
// wrapping, cross-fade blending and the skinning matrices that follow, all in engine axes.
#include <gtest/gtest.h>

#include "engine/mesh_asset/model_loader.h"
#include "engine/mesh_asset/model_pose.h"
#include "support/glb_fixture.h"

namespace {

using namespace engine;

class ModelPoseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<std::uint8_t> bytes = menagerie::testing::skinnedColumn().encode();
        auto loaded = parseModel(bytes, "column.glb");
        ASSERT_TRUE(loaded) << loaded.message();
        model = std::move(*loaded);
    }
    // Where the skin puts a bind-space point leaning wholly on one joint.
    Vec3 skinned(const ModelPose& pose, int joint, Vec3 point) {
        std::vector<Mat4> joints = jointMatrices(model.skins[0], nodeMatrices(model, pose));
        return joints[std::size_t(joint)].transformPoint(point);
    }
    ModelAsset model;
};

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ModelPoseTest, theRestPoseLeavesEveryVertexWhereItIsBound) {
    ModelPose pose = restPose(model);
    expectNear(skinned(pose, 0, {-0.5f, 0.5f, 0.2f}), {-0.5f, 0.5f, 0.2f});
    expectNear(skinned(pose, 1, {-0.5f, 2.0f, 0.2f}), {-0.5f, 2.0f, 0.2f});
}

TEST_F(ModelPoseTest, aRotationKeyTurnsTheUpperHalfAboutTheNeckBySlerp) {
    // The neck's quarter turn about glTF z takes the column's top towards glTF -x, which is
    // the engine's +x; halfway through the first half of the clip it has turned 45 degrees.
    ModelPose pose = restPose(model);
    sampleClip(*model.findClip("idle"), 0.25f, pose);
    float h = std::sqrt(0.5f);
    expectNear(skinned(pose, 1, {0, 2, 0}), {h, 1 + h, 0});
    sampleClip(*model.findClip("idle"), 0.5f, pose);
    expectNear(skinned(pose, 1, {0, 2, 0}), {1, 1, 0});
    // The lower half does not move.
    expectNear(skinned(pose, 0, {0, 0.5f, 0}), {0, 0.5f, 0});
}

TEST_F(ModelPoseTest, stepKeysHoldUntilTheNextKeyAndTimesOutsideTheClipClamp) {
    const ModelClip& walk = *model.findClip("walk");
    struct Case {
        float time;
        float x;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.49f, 0.0f}, {0.5f, -1.0f}, {3.0f, -1.0f}};
    for (const Case& c : cases) {
        ModelPose pose = restPose(model);
        sampleClip(walk, c.time, pose);
        EXPECT_FLOAT_EQ(pose[1].translation.x, c.x) << "at " << c.time;
    }
}

TEST_F(ModelPoseTest, aScaleChannelInterpolatesLinearly) {
    ModelPose pose = restPose(model);
    sampleClip(*model.findClip("grow"), 1.0f, pose);
    expectNear(pose[1].scale, {2, 2, 2});
    expectNear(skinned(pose, 0, {0, 0.5f, 0}), {0, 1.0f, 0});
}

TEST_F(ModelPoseTest, clipTimeWrapsALoopAndHoldsTheEndOfAOneShot) {
    const ModelClip& idle = *model.findClip("idle");
    EXPECT_FLOAT_EQ(clipTime(idle, 2.25f, true), 0.25f);
    EXPECT_FLOAT_EQ(clipTime(idle, 2.25f, false), 1.0f);
    EXPECT_FLOAT_EQ(clipTime(idle, -1.0f, true), 0.0f);
    ModelClip empty;
    EXPECT_FLOAT_EQ(clipTime(empty, 5.0f, true), 0.0f);
}

TEST_F(ModelPoseTest, blendingHalfwayTowardsATurnedPoseTurnsHalfway) {
    ModelPose turned = restPose(model);
    sampleClip(*model.findClip("idle"), 0.5f, turned);
    ModelPose pose = restPose(model);
    blendPoses(pose, turned, 0.5f);
    float h = std::sqrt(0.5f);
    expectNear(skinned(pose, 1, {0, 2, 0}), {h, 1 + h, 0});
    blendPoses(pose, turned, 1.0f);
    expectNear(skinned(pose, 1, {0, 2, 0}), {1, 1, 0});
}

}  // namespace
