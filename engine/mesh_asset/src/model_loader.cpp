#include "engine/mesh_asset/model_loader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include <fmt/format.h>

#include "engine/mesh_asset/model_pose.h"
#include "gltf_accessors.h"
#include "image_decoding.h"

namespace engine {
namespace {

using gltf::AccessorRule;
using gltf::readAccessor;

// Images are taken from their buffer views afterwards, with the views' bounds checked; the
// reader's own image step is passed over, since it trusts the views it is given.
bool leaveImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
                const unsigned char*, int, void*) {
    return true;
}

// Models carry everything inside the file: any reference to another file is refused.
bool noFileExists(const std::string&, void*) {
    return false;
}
std::string keepPath(const std::string& path, void*) {
    return path;
}
bool noFileRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "refers to the outside file \"" + path + "\"; models must embed everything";
    return false;
}
bool noFileWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

Vec3 mirrored(Vec3 v) {
    return {-v.x, v.y, v.z};
}
Quat mirrored(Quat q) {
    return Quat{q.x, -q.y, -q.z, q.w}.normalized();
}
// S * m * S with S = diag(-1, 1, 1, 1): the same transform seen in mirrored axes.
Mat4 mirrored(const Mat4& m) {
    Mat4 r = m;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if ((row == 0) != (column == 0)) r.at(row, column) = -r.at(row, column);
        }
    }
    return r;
}

class Converter {
  public:
    Converter(const tinygltf::Model& source, ModelAsset& out, const ModelLoadOptions& options)
        : in_(source), out_(out), options_(options) {}

    Status run() {
        if (Status s = images(); !s) return s;
        if (Status s = materials(); !s) return s;
        if (Status s = meshes(); !s) return s;
        if (Status s = nodes(); !s) return s;
        if (Status s = skins(); !s) return s;
        if (Status s = skinnedMeshes(); !s) return s;
        if (Status s = animations(); !s) return s;
        bounds();
        if (!options_.geometry) {
            for (ModelMesh& mesh : out_.meshes) {
                for (ModelPrimitive& primitive : mesh.primitives) {
                    primitive.vertices = {};
                    primitive.indices = {};
                }
            }
        }
        return Status::success();
    }

  private:
    Status images() {
        for (std::size_t i = 0; i < in_.images.size(); ++i) {
            const std::string& uri = in_.images[i].uri;
            if (!uri.empty() && uri.rfind("data:", 0) != 0) {
                return Status::failure(fmt::format(
                    "image {} refers to the outside file \"{}\"; models embed their images", i,
                    uri));
            }
            ModelImage image;
            if (Status s = embeddedBytes(in_.images[i], image.encoded); !s) {
                return Status::failure(fmt::format("image {}: {}", i, s.message()));
            }
            Status s = options_.decodeImages ? decodeImage(image.encoded, image)
                                             : readImageSize(image.encoded, image);
            if (!s) return Status::failure(fmt::format("image {}: {}", i, s.message()));
            out_.images.push_back(std::move(image));
        }
        return Status::success();
    }

    Status embeddedBytes(const tinygltf::Image& source, std::vector<std::uint8_t>& out) const {
        int viewIndex = source.bufferView;
        if (viewIndex < 0 || std::size_t(viewIndex) >= in_.bufferViews.size()) {
            return Status::failure("the image is not in a buffer view of the file");
        }
        const tinygltf::BufferView& view = in_.bufferViews[std::size_t(viewIndex)];
        if (view.buffer < 0 || std::size_t(view.buffer) >= in_.buffers.size()) {
            return Status::failure("the image's buffer view names a buffer that does not exist");
        }
        const std::vector<unsigned char>& data = in_.buffers[std::size_t(view.buffer)].data;
        if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) {
            return Status::failure("the image reaches past the end of its buffer");
        }
        auto begin = data.begin() + std::ptrdiff_t(view.byteOffset);
        out.assign(begin, begin + std::ptrdiff_t(view.byteLength));
        return Status::success();
    }

    Status materials() {
        for (std::size_t i = 0; i < in_.materials.size(); ++i) {
            const tinygltf::Material& m = in_.materials[i];
            ModelMaterial material;
            material.name = m.name;
            const std::vector<double>& factor = m.pbrMetallicRoughness.baseColorFactor;
            if (factor.size() == 4) {
                material.baseColor = {float(factor[0]), float(factor[1]), float(factor[2]),
                                      float(factor[3])};
            }
            int texture = m.pbrMetallicRoughness.baseColorTexture.index;
            if (texture >= 0) {
                if (std::size_t(texture) >= in_.textures.size() ||
                    in_.textures[std::size_t(texture)].source < 0 ||
                    std::size_t(in_.textures[std::size_t(texture)].source) >= out_.images.size()) {
                    return Status::failure(
                        fmt::format("material \"{}\" names a texture with no image", m.name));
                }
                material.image = in_.textures[std::size_t(texture)].source;
            }
            out_.materials.push_back(std::move(material));
        }
        return Status::success();
    }

    Status meshes() {
        for (std::size_t m = 0; m < in_.meshes.size(); ++m) {
            const tinygltf::Mesh& source = in_.meshes[m];
            ModelMesh mesh;
            mesh.name = source.name;
            for (std::size_t p = 0; p < source.primitives.size(); ++p) {
                ModelPrimitive primitive;
                std::string what = fmt::format("mesh \"{}\" primitive {}", source.name, p);
                if (Status s = readPrimitive(source.primitives[p], what, primitive); !s) return s;
                mesh.primitives.push_back(std::move(primitive));
            }
            out_.meshes.push_back(std::move(mesh));
        }
        if (out_.meshes.empty()) return Status::failure("it holds no mesh to draw");
        return Status::success();
    }

    Status readPrimitive(const tinygltf::Primitive& source, const std::string& what,
                         ModelPrimitive& out) {
        if (source.mode != TINYGLTF_MODE_TRIANGLES && source.mode != -1) {
            return Status::failure(what + " is not made of triangles");
        }
        if (!source.targets.empty()) return Status::failure(what + " has morph targets");
        if (source.material >= 0 && std::size_t(source.material) >= out_.materials.size()) {
            return Status::failure(what + " names a material that does not exist");
        }
        out.material = source.material;
        auto attribute = [&](const char* name) {
            auto it = source.attributes.find(name);
            return it == source.attributes.end() ? -1 : it->second;
        };
        int positionIndex = attribute("POSITION");
        if (positionIndex < 0) return Status::failure(what + " has no POSITION");
        int width = 0;
        auto positions =
            readAccessor(in_, positionIndex, {{TINYGLTF_TYPE_VEC3}}, width, what + " POSITION");
        if (!positions) return positions.status();
        std::size_t count = positions->size() / 3;
        out.vertices.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const float* v = &(*positions)[i * 3];
            out.vertices[i].position = mirrored(Vec3{v[0], v[1], v[2]});
        }
        // The other attributes: each must give one element a vertex.
        auto read = [&](const char* name, const AccessorRule& rule, auto&& store) -> Status {
            int index = attribute(name);
            if (index < 0) return Status::success();
            int n = 0;
            auto values = readAccessor(in_, index, rule, n, what + " " + name);
            if (!values) return values.status();
            if (values->size() != count * std::size_t(n)) {
                return Status::failure(fmt::format("{} {} has {} elements for {} vertices", what,
                                                   name, values->size() / std::size_t(n), count));
            }
            for (std::size_t i = 0; i < count; ++i)
                store(out.vertices[i], &(*values)[i * n], n);
            return Status::success();
        };
        bool hasNormals = attribute("NORMAL") >= 0;
        Status s = read("NORMAL", {{TINYGLTF_TYPE_VEC3}}, [](ModelVertex& v, const float* f, int) {
            v.normal = mirrored(Vec3{f[0], f[1], f[2]}).normalized();
        });
        if (!s) return s;
        s = read("TEXCOORD_0", {{TINYGLTF_TYPE_VEC2}, true, true},
                 [](ModelVertex& v, const float* f, int) {
                     v.uv = {f[0], f[1]};
                 });
        if (!s) return s;
        s = read("COLOR_0", {{TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, true, true},
                 [](ModelVertex& v, const float* f, int n) {
                     v.color = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
                 });
        if (!s) return s;
        bool hasJoints = attribute("JOINTS_0") >= 0, hasWeights = attribute("WEIGHTS_0") >= 0;
        if (hasJoints != hasWeights) {
            return Status::failure(what + " has one of JOINTS_0 and WEIGHTS_0 without the other");
        }
        s = read("JOINTS_0", {{TINYGLTF_TYPE_VEC4}, false, false, true},
                 [](ModelVertex& v, const float* f, int) {
                     for (int k = 0; k < 4; ++k)
                         v.joints[std::size_t(k)] = std::uint16_t(std::min(f[k], 65535.0f));
                 });
        if (!s) return s;
        bool negativeWeight = false;
        s = read("WEIGHTS_0", {{TINYGLTF_TYPE_VEC4}, true, true},
                 [&](ModelVertex& v, const float* f, int) {
                     float sum = 0;
                     for (int k = 0; k < 4; ++k) {
                         negativeWeight = negativeWeight || f[k] < 0;
                         sum += f[k];
                     }
                     for (int k = 0; k < 4; ++k) {
                         v.weights[std::size_t(k)] = sum > 0 ? f[k] / sum : (k == 0 ? 1.0f : 0.0f);
                     }
                 });
        if (!s) return s;
        if (negativeWeight) return Status::failure(what + " WEIGHTS_0 holds a negative weight");
        if (source.indices >= 0) {
            int n = 0;
            auto indices =
                readAccessor(in_, source.indices, {{TINYGLTF_TYPE_SCALAR}, false, false, true}, n,
                             what + " indices");
            if (!indices) return indices.status();
            out.indices.reserve(indices->size());
            for (float f : *indices) {
                if (f >= float(count)) {
                    return Status::failure(
                        fmt::format("{} indices reach vertex {} of {}", what, f, count));
                }
                out.indices.push_back(std::uint32_t(f));
            }
        } else {
            out.indices.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                out.indices[i] = std::uint32_t(i);
        }
        if (out.indices.size() % 3 != 0) {
            return Status::failure(what + " has a vertex count that is not whole triangles");
        }
        // Mirroring x turns every triangle over; swapping two corners turns it back.
        for (std::size_t i = 0; i + 2 < out.indices.size(); i += 3) {
            std::swap(out.indices[i + 1], out.indices[i + 2]);
        }
        if (!hasNormals) flatNormals(out);
        return Status::success();
    }

    static void flatNormals(ModelPrimitive& primitive) {
        for (std::size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
            ModelVertex& a = primitive.vertices[primitive.indices[i]];
            ModelVertex& b = primitive.vertices[primitive.indices[i + 1]];
            ModelVertex& c = primitive.vertices[primitive.indices[i + 2]];
            Vec3 n = cross(b.position - a.position, c.position - a.position).normalized();
            a.normal = b.normal = c.normal = n;
        }
    }

    Status nodes() {
        std::size_t count = in_.nodes.size();
        out_.nodes.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const tinygltf::Node& source = in_.nodes[i];
            ModelNode& node = out_.nodes[i];
            node.name = source.name;
            std::string what = fmt::format("node {} (\"{}\")", i, source.name);
            if (!source.matrix.empty()) {
                bool identity = source.matrix.size() == 16;
                for (std::size_t k = 0; identity && k < 16; ++k) {
                    identity = source.matrix[k] == ((k % 5 == 0) ? 1.0 : 0.0);
                }
                if (!identity) {
                    return Status::failure(
                        what + " has a matrix; models give translation, rotation and scale");
                }
            }
            if (source.translation.size() == 3) {
                node.rest.translation =
                    mirrored(Vec3{float(source.translation[0]), float(source.translation[1]),
                                  float(source.translation[2])});
            }
            if (source.rotation.size() == 4) {
                node.rest.rotation =
                    mirrored(Quat{float(source.rotation[0]), float(source.rotation[1]),
                                  float(source.rotation[2]), float(source.rotation[3])});
            }
            if (source.scale.size() == 3) {
                node.rest.scale = {float(source.scale[0]), float(source.scale[1]),
                                   float(source.scale[2])};
            }
            if (!finite(node.rest))
                return Status::failure(what + " has a transform that is not finite");
            if (source.mesh >= 0 && std::size_t(source.mesh) >= out_.meshes.size()) {
                return Status::failure(what + " names a mesh that does not exist");
            }
            node.mesh = source.mesh;
            if (source.skin >= 0 && std::size_t(source.skin) >= in_.skins.size()) {
                return Status::failure(what + " names a skin that does not exist");
            }
            node.skin = source.mesh >= 0 ? source.skin : -1;
            for (int child : source.children) {
                if (child < 0 || std::size_t(child) >= count || std::size_t(child) == i) {
                    return Status::failure(what + " names a child that does not exist");
                }
                if (out_.nodes[std::size_t(child)].parent >= 0) {
                    return Status::failure(fmt::format("node {} has two parents", child));
                }
                out_.nodes[std::size_t(child)].parent = int(i);
                node.children.push_back(child);
            }
        }
        // With one parent at most, a cycle is a loop of nodes none of which is a root.
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t steps = 0;
            for (int at = int(i); at >= 0; at = out_.nodes[std::size_t(at)].parent) {
                if (++steps > count) return Status::failure("its nodes form a loop");
            }
        }
        int sceneIndex = in_.defaultScene >= 0 ? in_.defaultScene : 0;
        if (!in_.scenes.empty()) {
            if (std::size_t(sceneIndex) >= in_.scenes.size()) {
                return Status::failure("its default scene does not exist");
            }
            for (int root : in_.scenes[std::size_t(sceneIndex)].nodes) {
                if (root < 0 || std::size_t(root) >= count ||
                    out_.nodes[std::size_t(root)].parent >= 0 ||
                    std::find(out_.roots.begin(), out_.roots.end(), root) != out_.roots.end()) {
                    return Status::failure(
                        fmt::format("its scene lists node {}, which is not a root", root));
                }
                out_.roots.push_back(root);
            }
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                if (out_.nodes[i].parent < 0) out_.roots.push_back(int(i));
            }
        }
        return Status::success();
    }

    static bool finite(const NodeTransform& t) {
        float values[] = {t.translation.x, t.translation.y, t.translation.z, t.rotation.x,
                          t.rotation.y,    t.rotation.z,    t.rotation.w,    t.scale.x,
                          t.scale.y,       t.scale.z};
        return std::all_of(std::begin(values), std::end(values),
                           [](float v) { return std::isfinite(v); });
    }

    Status skins() {
        for (std::size_t i = 0; i < in_.skins.size(); ++i) {
            const tinygltf::Skin& source = in_.skins[i];
            std::string what = fmt::format("skin {} (\"{}\")", i, source.name);
            if (source.joints.empty() || source.joints.size() > std::size_t(kMaxSkinJoints)) {
                return Status::failure(fmt::format("{} has {} joints (1 to {} allowed)", what,
                                                   source.joints.size(), kMaxSkinJoints));
            }
            ModelSkin skin;
            for (int joint : source.joints) {
                if (joint < 0 || std::size_t(joint) >= out_.nodes.size()) {
                    return Status::failure(what + " names a joint node that does not exist");
                }
                skin.joints.push_back(joint);
            }
            skin.inverseBind.assign(skin.joints.size(), Mat4::identity());
            if (source.inverseBindMatrices >= 0) {
                int n = 0;
                auto matrices = readAccessor(in_, source.inverseBindMatrices,
                                             {{TINYGLTF_TYPE_MAT4}}, n, what + " inverse binds");
                if (!matrices) return matrices.status();
                if (matrices->size() != skin.joints.size() * 16) {
                    return Status::failure(what + " has not one inverse bind matrix a joint");
                }
                for (std::size_t j = 0; j < skin.joints.size(); ++j) {
                    Mat4 m;
                    std::copy_n(matrices->begin() + std::ptrdiff_t(j * 16), 16, m.m.begin());
                    skin.inverseBind[j] = mirrored(m);
                }
            }
            out_.skins.push_back(std::move(skin));
        }
        return Status::success();
    }

    // Every vertex of a skinned mesh leans on joints its skin has.
    Status skinnedMeshes() {
        for (const ModelNode& node : out_.nodes) {
            if (node.skin < 0) continue;
            const ModelSkin& skin = out_.skins[std::size_t(node.skin)];
            for (const ModelPrimitive& primitive : out_.meshes[std::size_t(node.mesh)].primitives) {
                for (const ModelVertex& v : primitive.vertices) {
                    if (v.weights[0] + v.weights[1] + v.weights[2] + v.weights[3] <= 0) {
                        return Status::failure(
                            fmt::format("mesh \"{}\" is skinned but has no JOINTS_0 and WEIGHTS_0",
                                        out_.meshes[std::size_t(node.mesh)].name));
                    }
                    for (std::size_t k = 0; k < 4; ++k) {
                        if (v.weights[k] > 0 && v.joints[k] >= skin.joints.size()) {
                            return Status::failure(
                                fmt::format("mesh \"{}\" leans on joint {} of a skin of {}",
                                            out_.meshes[std::size_t(node.mesh)].name, v.joints[k],
                                            skin.joints.size()));
                        }
                    }
                }
            }
        }
        return Status::success();
    }

    Status animations() {
        std::set<std::string> names;
        for (std::size_t a = 0; a < in_.animations.size(); ++a) {
            const tinygltf::Animation& source = in_.animations[a];
            std::string what = fmt::format("animation {} (\"{}\")", a, source.name);
            if (source.name.empty()) return Status::failure(what + " has no name");
            if (!names.insert(source.name).second) {
                return Status::failure(fmt::format("two animations are named \"{}\"", source.name));
            }
            ModelClip clip;
            clip.name = source.name;
            for (std::size_t c = 0; c < source.channels.size(); ++c) {
                ClipChannel channel;
                std::string where = fmt::format("{} channel {}", what, c);
                if (Status s = readChannel(source, source.channels[c], where, channel); !s)
                    return s;
                if (!channel.times.empty())
                    clip.length = std::max(clip.length, channel.times.back());
                clip.channels.push_back(std::move(channel));
            }
            out_.clips.push_back(std::move(clip));
        }
        return Status::success();
    }

    Status readChannel(const tinygltf::Animation& animation,
                       const tinygltf::AnimationChannel& source, const std::string& what,
                       ClipChannel& out) {
        if (source.target_node < 0 || std::size_t(source.target_node) >= out_.nodes.size()) {
            return Status::failure(what + " animates a node that does not exist");
        }
        out.node = source.target_node;
        int width = 0;
        if (source.target_path == "translation") {
            out.path = ChannelPath::Translation;
            width = 3;
        } else if (source.target_path == "rotation") {
            out.path = ChannelPath::Rotation;
            width = 4;
        } else if (source.target_path == "scale") {
            out.path = ChannelPath::Scale;
            width = 3;
        } else {
            return Status::failure(
                fmt::format("{} animates \"{}\"; models animate translation, "
                            "rotation and scale",
                            what, source.target_path));
        }
        if (source.sampler < 0 || std::size_t(source.sampler) >= animation.samplers.size()) {
            return Status::failure(what + " names a sampler that does not exist");
        }
        const tinygltf::AnimationSampler& sampler = animation.samplers[std::size_t(source.sampler)];
        if (sampler.interpolation == "LINEAR" || sampler.interpolation.empty()) {
            out.interpolation = Interpolation::Linear;
        } else if (sampler.interpolation == "STEP") {
            out.interpolation = Interpolation::Step;
        } else {
            return Status::failure(
                fmt::format("{} interpolates by \"{}\"; models use LINEAR or STEP", what,
                            sampler.interpolation));
        }
        int n = 0;
        auto times = readAccessor(in_, sampler.input, {{TINYGLTF_TYPE_SCALAR}}, n, what + " times");
        if (!times) return times.status();
        if (times->empty()) return Status::failure(what + " has no keys");
        for (std::size_t i = 0; i < times->size(); ++i) {
            if ((*times)[i] < 0 || (i > 0 && (*times)[i] < (*times)[i - 1])) {
                return Status::failure(what + " has key times that go backwards or below zero");
            }
        }
        AccessorRule rule{{width == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3}, true, width == 4};
        auto values = readAccessor(in_, sampler.output, rule, n, what + " values");
        if (!values) return values.status();
        if (values->size() != times->size() * std::size_t(width)) {
            return Status::failure(what + " has not one value a key time");
        }
        for (std::size_t i = 0; i < times->size(); ++i) {
            float* v = &(*values)[i * std::size_t(width)];
            if (width == 4) {
                Quat q = mirrored(Quat{v[0], v[1], v[2], v[3]});
                v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
            } else if (out.path == ChannelPath::Translation) {
                v[0] = -v[0];
            }
        }
        out.times = std::move(*times);
        out.values = std::move(*values);
        return Status::success();
    }

    void bounds() {
        std::vector<Mat4> world = nodeMatrices(out_, restPose(out_));
        bool any = false;
        ModelBounds box;
        for (std::size_t i = 0; i < out_.nodes.size(); ++i) {
            const ModelNode& node = out_.nodes[i];
            if (node.mesh < 0) continue;
            for (const ModelPrimitive& primitive : out_.meshes[std::size_t(node.mesh)].primitives) {
                for (const ModelVertex& v : primitive.vertices) {
                    // A skinned mesh's vertices are already placed in model space.
                    Vec3 p = node.skin >= 0 ? v.position : world[i].transformPoint(v.position);
                    if (!any) box.min = box.max = p;
                    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y),
                               std::min(box.min.z, p.z)};
                    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y),
                               std::max(box.max.z, p.z)};
                    any = true;
                }
            }
        }
        out_.bounds = box;
    }

    const tinygltf::Model& in_;
    ModelAsset& out_;
    const ModelLoadOptions& options_;
};

}  // namespace

Result<ModelAsset> parseModel(std::span<const std::uint8_t> bytes, const std::string& name,
                              ModelLoadOptions options) {
    auto fail = [&](const std::string& fault) {
        return Result<ModelAsset>::failure(fmt::format("model {}: {}", name, fault));
    };
    if (bytes.size() > kMaxModelFileBytes) return fail("the file is larger than a model may be");
    if (bytes.size() < 12 ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) != "glTF") {
        return fail("not a glTF binary file (.glb)");
    }
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(leaveImage, nullptr);
    reader.SetFsCallbacks({noFileExists, keepPath, noFileRead, noFileWrite, nullptr});
    tinygltf::Model model;
    std::string err, warn;
    if (!reader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(),
                                     static_cast<unsigned int>(bytes.size()))) {
        std::string fault = err.empty() ? std::string("unreadable glTF") : err;
        while (!fault.empty() && (fault.back() == '\n' || fault.back() == ' '))
            fault.pop_back();
        std::replace(fault.begin(), fault.end(), '\n', ' ');
        return fail(fault);
    }
    ModelAsset asset;
    asset.name = name;
    Converter converter(model, asset, options);
    if (Status s = converter.run(); !s) return fail(s.message());
    return asset;
}

Result<ModelAsset> loadModelFile(const std::string& path, ModelLoadOptions options,
                                 const std::string& name) {
    const std::string& shown = name.empty() ? path : name;
    auto fail = [&](const char* fault) {
        return Result<ModelAsset>::failure(fmt::format("model {}: {}", shown, fault));
    };
    std::ifstream file(path, std::ios::binary);
    if (!file) return fail("the file cannot be read");
    file.seekg(0, std::ios::end);
    auto size = file.tellg();
    if (size < 0) return fail("the file cannot be read");
    if (std::uint64_t(size) > kMaxModelFileBytes)
        return fail("the file is larger than a model may be");
    file.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!file) return fail("the file cannot be read");
    return parseModel(bytes, shown, options);
}

}  // namespace engine
