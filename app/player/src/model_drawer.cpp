#include "player/model_drawer.h"

#include "gl.h"

#include <unordered_map>

#include "engine/mesh_asset/model_pose.h"
#include "gl_program.h"
#include "gl_state.h"

namespace player {
namespace {

// Written in the subset desktop GL 3.3 and GL ES 3.0 both accept; the version line comes
// from shaderVersionLine(). Joints arrive as floats so no integer attributes are needed.
constexpr const char* kModelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uViewProjection;
uniform mat4 uJoints[48];
uniform int uSkinned;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    mat4 skin = mat4(1.0);
    if (uSkinned == 1) {
        skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
               aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
    }
    mat4 placed = uModel * skin;
    vec4 world = placed * vec4(aPosition, 1.0);
    vNormal = mat3(placed) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vDistance = length((uView * world).xyz);
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kModelFragment = R"(
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform vec4 uColor;
uniform int uTextured;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (uTextured == 1) base *= texture(uTexture, vUv);
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 light = vec3(uAmbient) + (1.0 - uAmbient) * diffuse * uLightColor;
    vec3 lit = base.rgb * light;
    if (uFogRange.y > uFogRange.x) {
        lit = mix(lit, uFogColor, smoothstep(uFogRange.x, uFogRange.y, vDistance));
    }
    fragColor = vec4(lit, base.a);
}
)";

constexpr int kFloatsPerVertex = 20;  // position 3, normal 3, uv 2, colour 4, joints 4, weights 4

struct GpuPrimitive {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    int material = -1;
};

struct GpuModel {
    std::vector<std::vector<GpuPrimitive>> meshes;  // indexed like the asset's meshes
    std::vector<GLuint> textures;                   // indexed like the asset's images, 0 none
};

void releasePrimitive(GpuPrimitive& p) {
    glDeleteBuffers(1, &p.vbo);
    glDeleteBuffers(1, &p.ibo);
    gl_state::deleteVertexArray(p.vao);
}

GLuint makeTexture(const engine::ModelImage& image) {
    if (image.rgba.empty() || image.width <= 0 || image.height <= 0) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    gl_state::bindTexture(texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so texture coordinate v = 0 is the image's top, as model files
    // have it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

GpuPrimitive uploadPrimitive(const engine::ModelPrimitive& primitive) {
    GpuPrimitive gpu;
    if (primitive.vertices.empty() || primitive.indices.empty()) return gpu;
    std::vector<float> data;
    data.reserve(primitive.vertices.size() * kFloatsPerVertex);
    for (const engine::ModelVertex& v : primitive.vertices) {
        data.insert(data.end(),
                    {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z,
                     v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
        for (std::size_t k = 0; k < 4; ++k) {
            // A joint that carries no weight is sent as 0, so the shader never reads past the
            // joints it was given.
            data.push_back(v.weights[k] > 0 ? float(v.joints[k]) : 0.0f);
        }
        data.insert(data.end(), v.weights.begin(), v.weights.end());
    }
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    gl_state::bindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    const int sizes[] = {3, 3, 2, 4, 4, 4};
    std::size_t offset = 0;
    for (GLuint location = 0; location < 6; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE,
                              kFloatsPerVertex * sizeof(float),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += std::size_t(sizes[location]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 GLsizeiptr(primitive.indices.size() * sizeof(std::uint32_t)),
                 primitive.indices.data(), GL_STATIC_DRAW);
    gl_state::bindVertexArray(0);
    gpu.indexCount = GLsizei(primitive.indices.size());
    gpu.material = primitive.material;
    return gpu;
}

}  // namespace

struct ModelDrawer::State {
    GLuint program = 0;
    GLint uModel = -1, uView = -1, uViewProjection = -1, uJoints = -1, uSkinned = -1, uColor = -1,
          uTextured = -1, uTexture = -1, uLightDirection = -1, uLightColor = -1, uAmbient = -1,
          uFogColor = -1, uFogRange = -1;
    std::unordered_map<std::uint32_t, GpuModel> models;
    std::unordered_map<std::uint32_t, GLuint> textures;
    std::uint32_t nextId = 1;
    Mat4 view, viewProjection;
    engine::Vec3 lightDirection = engine::Vec3{-0.4f, -1.0f, -0.3f}.normalized();
    engine::Color lightColor = engine::Color::white();
    float ambient = 0.35f;
    engine::Color fogColor = engine::Color::white();
    float fogStart = 0, fogEnd = 0;
    // The program keeps its uniforms between draws: camera, light and fog are sent when they
    // changed, and the per-draw ones when they differ from the last draw's.
    std::uint64_t sceneUniforms = 1, sentSceneUniforms = 0;
    int sentSkinned = -1, sentTextured = -1;
    engine::Color sentColor{-1, -1, -1, -1};
    std::vector<Mat4> joints;  // reused: a draw allocates nothing

    ~State() {
        for (auto& [id, model] : models) {
            for (auto& mesh : model.meshes)
                for (GpuPrimitive& p : mesh)
                    releasePrimitive(p);
            for (GLuint t : model.textures)
                gl_state::deleteTexture(t);
        }
        for (auto& [id, texture] : textures)
            gl_state::deleteTexture(texture);
        gl_state::deleteProgram(program);
    }
};

ModelDrawer::ModelDrawer() = default;
ModelDrawer::~ModelDrawer() = default;

Status ModelDrawer::init() {
    auto state = std::make_unique<State>();
    Result<GLuint> program = buildProgram(kModelVertex, kModelFragment);
    if (!program) return program.status();
    state->program = *program;
    GLuint p = state->program;
    state->uModel = glGetUniformLocation(p, "uModel");
    state->uView = glGetUniformLocation(p, "uView");
    state->uViewProjection = glGetUniformLocation(p, "uViewProjection");
    state->uJoints = glGetUniformLocation(p, "uJoints");
    state->uSkinned = glGetUniformLocation(p, "uSkinned");
    state->uColor = glGetUniformLocation(p, "uColor");
    state->uTextured = glGetUniformLocation(p, "uTextured");
    state->uTexture = glGetUniformLocation(p, "uTexture");
    state->uLightDirection = glGetUniformLocation(p, "uLightDirection");
    state->uLightColor = glGetUniformLocation(p, "uLightColor");
    state->uAmbient = glGetUniformLocation(p, "uAmbient");
    state->uFogColor = glGetUniformLocation(p, "uFogColor");
    state->uFogRange = glGetUniformLocation(p, "uFogRange");
    state_ = std::move(state);
    return Status::success();
}

ModelHandle ModelDrawer::upload(const engine::ModelAsset& model) {
    if (!state_) return {};
    GpuModel gpu;
    bool any = false;
    for (const engine::ModelMesh& mesh : model.meshes) {
        std::vector<GpuPrimitive> primitives;
        for (const engine::ModelPrimitive& primitive : mesh.primitives) {
            primitives.push_back(uploadPrimitive(primitive));
            any = any || primitives.back().indexCount > 0;
        }
        gpu.meshes.push_back(std::move(primitives));
    }
    for (const engine::ModelImage& image : model.images)
        gpu.textures.push_back(makeTexture(image));
    ModelHandle handle{state_->nextId++};
    state_->models[handle.id] = std::move(gpu);
    if (!any) {
        release(handle);
        return {};
    }
    return handle;
}

void ModelDrawer::release(ModelHandle model) {
    if (!state_) return;
    auto it = state_->models.find(model.id);
    if (it == state_->models.end()) return;
    for (auto& mesh : it->second.meshes)
        for (GpuPrimitive& p : mesh)
            releasePrimitive(p);
    for (GLuint t : it->second.textures)
        gl_state::deleteTexture(t);
    state_->models.erase(it);
}

TextureHandle ModelDrawer::uploadTexture(const engine::ModelImage& image) {
    if (!state_) return {};
    GLuint texture = makeTexture(image);
    if (!texture) return {};
    TextureHandle handle{state_->nextId++};
    state_->textures[handle.id] = texture;
    return handle;
}

void ModelDrawer::releaseTexture(TextureHandle texture) {
    if (!state_) return;
    auto it = state_->textures.find(texture.id);
    if (it == state_->textures.end()) return;
    gl_state::deleteTexture(it->second);
    state_->textures.erase(it);
}

void ModelDrawer::setCamera(const Mat4& view, const Mat4& projection) {
    if (!state_) return;
    state_->view = view;
    state_->viewProjection = projection * view;
    ++state_->sceneUniforms;
}

void ModelDrawer::setLight(engine::Vec3 direction, engine::Color lightColor, float ambient) {
    if (!state_) return;
    if (direction.lengthSquared() > 1e-12f) state_->lightDirection = direction.normalized();
    state_->lightColor = lightColor;
    state_->ambient = engine::clamp01(ambient);
    ++state_->sceneUniforms;
}

void ModelDrawer::setFog(engine::Color color, float startDistance, float endDistance) {
    if (!state_) return;
    state_->fogColor = color;
    state_->fogStart = startDistance;
    state_->fogEnd = endDistance;
    ++state_->sceneUniforms;
}

void ModelDrawer::draw(ModelHandle model, const engine::ModelAsset& asset, const Mat4& world,
                       const std::vector<Mat4>& nodes, TextureHandle textureOverride) {
    if (!state_) return;
    auto it = state_->models.find(model.id);
    if (it == state_->models.end() || nodes.size() != asset.nodes.size()) return;
    const GpuModel& gpu = it->second;
    State& s = *state_;
    GLuint overrideTexture = 0;
    if (auto t = s.textures.find(textureOverride.id); t != s.textures.end()) {
        overrideTexture = t->second;
    }
    gl_state::enable(GL_DEPTH_TEST, true);
    gl_state::depthFunc(GL_LESS);
    gl_state::enable(GL_CULL_FACE, true);
    gl_state::cullFace(GL_BACK);
    gl_state::frontFace(GL_CW);
    gl_state::enable(GL_BLEND, false);
    gl_state::useProgram(s.program);
    if (s.sentSceneUniforms != s.sceneUniforms) {
        glUniformMatrix4fv(s.uView, 1, GL_FALSE, s.view.data());
        glUniformMatrix4fv(s.uViewProjection, 1, GL_FALSE, s.viewProjection.data());
        glUniform3f(s.uLightDirection, s.lightDirection.x, s.lightDirection.y, s.lightDirection.z);
        glUniform3f(s.uLightColor, s.lightColor.r, s.lightColor.g, s.lightColor.b);
        glUniform1f(s.uAmbient, s.ambient);
        glUniform3f(s.uFogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
        glUniform2f(s.uFogRange, s.fogStart, s.fogEnd);
        glUniform1i(s.uTexture, 0);
        s.sentSceneUniforms = s.sceneUniforms;
    }

    for (std::size_t n = 0; n < asset.nodes.size(); ++n) {
        const engine::ModelNode& node = asset.nodes[n];
        if (node.mesh < 0 || std::size_t(node.mesh) >= gpu.meshes.size()) continue;
        bool skinned = node.skin >= 0;
        if (skinned) {
            // A skinned mesh is placed by its joints alone, in model space.
            engine::jointMatrices(asset.skins[std::size_t(node.skin)], nodes, s.joints);
            static_assert(sizeof(Mat4) == 16 * sizeof(float), "joints go up as one array");
            if (!s.joints.empty()) {
                glUniformMatrix4fv(s.uJoints, GLsizei(s.joints.size()), GL_FALSE,
                                   s.joints.front().data());
            }
            glUniformMatrix4fv(s.uModel, 1, GL_FALSE, world.data());
        } else {
            Mat4 placed = world * nodes[n];
            glUniformMatrix4fv(s.uModel, 1, GL_FALSE, placed.data());
        }
        if (s.sentSkinned != int(skinned)) {
            glUniform1i(s.uSkinned, skinned ? 1 : 0);
            s.sentSkinned = int(skinned);
        }
        for (const GpuPrimitive& p : gpu.meshes[std::size_t(node.mesh)]) {
            if (p.indexCount == 0) continue;
            engine::Color color = engine::Color::white();
            GLuint texture = 0;
            if (p.material >= 0 && std::size_t(p.material) < asset.materials.size()) {
                const engine::ModelMaterial& material = asset.materials[std::size_t(p.material)];
                color = material.baseColor;
                if (material.image >= 0 && std::size_t(material.image) < gpu.textures.size()) {
                    texture = gpu.textures[std::size_t(material.image)];
                }
            }
            if (overrideTexture && texture) texture = overrideTexture;
            if (!(s.sentColor == color)) {
                glUniform4f(s.uColor, color.r, color.g, color.b, color.a);
                s.sentColor = color;
            }
            if (s.sentTextured != int(texture != 0)) {
                glUniform1i(s.uTextured, texture ? 1 : 0);
                s.sentTextured = int(texture != 0);
            }
            if (texture) gl_state::bindTexture(texture);
            gl_state::bindVertexArray(p.vao);
            glDrawElements(GL_TRIANGLES, p.indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }
}

}  // namespace player
