// Posing a model: sampling clips into node transforms, blending two poses for a cross-fade,
// and the matrices a renderer needs (each node in model space, each joint of a skin). Only the
// drawing side calls these; the simulation never samples a clip.
#pragma once

#include <vector>

#include "engine/base/mat4.h"
#include "engine/mesh_asset/model_asset.h"

namespace engine {

// One transform a node, indexed like ModelAsset::nodes.
using ModelPose = std::vector<NodeTransform>;

ModelPose restPose(const ModelAsset& model);

// Overwrites the channels the clip animates at `time` seconds (clamped to the clip); nodes the
// clip leaves alone keep what `pose` holds. Rotations interpolate by slerp.
void sampleClip(const ModelClip& clip, float time, ModelPose& pose);

// Moves `pose` towards `target` by `weight` (0 keeps pose, 1 gives target).
void blendPoses(ModelPose& pose, const ModelPose& target, float weight);

// Each node's transform in model space.
std::vector<Mat4> nodeMatrices(const ModelAsset& model, const ModelPose& pose);

// The skinning matrix of each joint: model-space joint transform times its inverse bind. The
// second form fills `out`, so a drawer that keeps it allocates nothing per draw.
std::vector<Mat4> jointMatrices(const ModelSkin& skin, const std::vector<Mat4>& nodeMatrices);
void jointMatrices(const ModelSkin& skin, const std::vector<Mat4>& nodeMatrices,
                   std::vector<Mat4>& out);

// Time within a clip: wrapped for a looping one, held at the end otherwise.
float clipTime(const ModelClip& clip, float elapsed, bool loop);

}  // namespace engine
