// A model as the engine holds it once read from a glTF 2.0 binary file: meshes, materials,
// embedded images, the node tree with its rest transforms, skins and animation clips, all in
// engine axes (x right, y up, z forward; metres). Data only: the loader fills it, the pose code
// samples it, the desktop player draws it. Nothing here knows of scenes or of GL.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/mat4.h"
#include "engine/base/math.h"

namespace engine {

// Most joints one skin may have (the skinning shader holds one matrix a joint).
constexpr int kMaxSkinJoints = 48;

struct ModelVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Color color = Color::white();
    std::array<std::uint16_t, 4> joints{};  // indices into the skin's joint list
    std::array<float, 4> weights{};         // sum to 1 on a skinned mesh, all 0 otherwise
};

struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    int material = -1;                   // index into ModelAsset::materials, -1 for none
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
};

// An image embedded in the file: the PNG bytes as stored, and the pixels when decoded.
struct ModelImage {
    std::vector<std::uint8_t> encoded;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, empty unless decoded
};

struct ModelMaterial {
    std::string name;
    Color baseColor = Color::white();
    int image = -1;  // index into ModelAsset::images of the base colour texture, -1 for none
};

struct NodeTransform {
    Vec3 translation;
    Quat rotation;
    Vec3 scale = Vec3::one();
};

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    NodeTransform rest;
    int mesh = -1;  // index into meshes
    int skin = -1;  // index into skins, for a node with a skinned mesh
};

struct ModelSkin {
    std::vector<int> joints;        // node indices
    std::vector<Mat4> inverseBind;  // one a joint: model space to the joint's rest space
};

enum class ChannelPath { Translation, Rotation, Scale };
enum class Interpolation { Linear, Step };

struct ClipChannel {
    int node = 0;
    ChannelPath path = ChannelPath::Translation;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;   // seconds, non-decreasing
    std::vector<float> values;  // 3 floats a key (translation, scale) or 4 (rotation x, y, z, w)
};

struct ModelClip {
    std::string name;
    float length = 0;  // seconds: the last key time over every channel
    std::vector<ClipChannel> channels;
};

struct ModelBounds {
    Vec3 min, max;
    Vec3 size() const { return max - min; }
};

struct ModelAsset {
    std::string name;  // the file it came from, for messages
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelImage> images;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // nodes of the scene, in order
    std::vector<ModelSkin> skins;
    std::vector<ModelClip> clips;
    ModelBounds bounds;  // of every mesh in the rest pose, in model space

    const ModelClip* findClip(std::string_view clipName) const;
    // Clip names in file order, for messages and listings.
    std::vector<std::string> clipNames() const;
};

}  // namespace engine
