#include "engine/mesh_asset/model_pose.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vec3 vec3At(const std::vector<float>& values, std::size_t key) {
    return {values[key * 3], values[key * 3 + 1], values[key * 3 + 2]};
}
Quat quatAt(const std::vector<float>& values, std::size_t key) {
    return {values[key * 4], values[key * 4 + 1], values[key * 4 + 2], values[key * 4 + 3]};
}

}  // namespace

ModelPose restPose(const ModelAsset& model) {
    ModelPose pose;
    pose.reserve(model.nodes.size());
    for (const ModelNode& node : model.nodes)
        pose.push_back(node.rest);
    return pose;
}

void sampleClip(const ModelClip& clip, float time, ModelPose& pose) {
    for (const ClipChannel& channel : clip.channels) {
        if (channel.times.empty() || std::size_t(channel.node) >= pose.size()) continue;
        const std::vector<float>& times = channel.times;
        // The key at or before `time`, and how far towards the next one it is.
        auto next = std::upper_bound(times.begin(), times.end(), time);
        std::size_t b = std::size_t(
            std::min<std::ptrdiff_t>(next - times.begin(), std::ptrdiff_t(times.size()) - 1));
        std::size_t a = next == times.begin() ? 0 : std::size_t(next - times.begin()) - 1;
        float t = 0;
        if (channel.interpolation == Interpolation::Linear && b > a && times[b] > times[a]) {
            t = std::clamp((time - times[a]) / (times[b] - times[a]), 0.0f, 1.0f);
        }
        NodeTransform& target = pose[std::size_t(channel.node)];
        switch (channel.path) {
            case ChannelPath::Translation:
                target.translation = lerp(vec3At(channel.values, a), vec3At(channel.values, b), t);
                break;
            case ChannelPath::Scale:
                target.scale = lerp(vec3At(channel.values, a), vec3At(channel.values, b), t);
                break;
            case ChannelPath::Rotation:
                target.rotation =
                    t > 0 ? Quat::slerp(quatAt(channel.values, a), quatAt(channel.values, b), t)
                                .normalized()
                          : quatAt(channel.values, a);
                break;
        }
    }
}

void blendPoses(ModelPose& pose, const ModelPose& target, float weight) {
    weight = clamp01(weight);
    std::size_t n = std::min(pose.size(), target.size());
    for (std::size_t i = 0; i < n; ++i) {
        pose[i].translation = lerp(pose[i].translation, target[i].translation, weight);
        pose[i].scale = lerp(pose[i].scale, target[i].scale, weight);
        pose[i].rotation = Quat::slerp(pose[i].rotation, target[i].rotation, weight).normalized();
    }
}

std::vector<Mat4> nodeMatrices(const ModelAsset& model, const ModelPose& pose) {
    std::vector<Mat4> world(model.nodes.size(), Mat4::identity());
    // Parents before children, without recursion: the loader has refused loops.
    std::vector<int> pending(model.roots.rbegin(), model.roots.rend());
    while (!pending.empty()) {
        int index = pending.back();
        pending.pop_back();
        const ModelNode& node = model.nodes[std::size_t(index)];
        const NodeTransform& t =
            std::size_t(index) < pose.size() ? pose[std::size_t(index)] : node.rest;
        Mat4 local = Mat4::trs(t.translation, t.rotation, t.scale);
        world[std::size_t(index)] =
            node.parent >= 0 ? world[std::size_t(node.parent)] * local : local;
        pending.insert(pending.end(), node.children.rbegin(), node.children.rend());
    }
    return world;
}

std::vector<Mat4> jointMatrices(const ModelSkin& skin, const std::vector<Mat4>& nodeMatrices) {
    std::vector<Mat4> joints;
    jointMatrices(skin, nodeMatrices, joints);
    return joints;
}

void jointMatrices(const ModelSkin& skin, const std::vector<Mat4>& nodeMatrices,
                   std::vector<Mat4>& out) {
    out.clear();
    out.reserve(skin.joints.size());
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        std::size_t node = std::size_t(skin.joints[j]);
        Mat4 world = node < nodeMatrices.size() ? nodeMatrices[node] : Mat4::identity();
        out.push_back(world * skin.inverseBind[j]);
    }
}

float clipTime(const ModelClip& clip, float elapsed, bool loop) {
    if (clip.length <= 0 || elapsed <= 0) return 0;
    if (!loop) return std::min(elapsed, clip.length);
    return std::fmod(elapsed, clip.length);
}

}  // namespace engine
