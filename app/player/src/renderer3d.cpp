#include "player/renderer3d.h"

#include "gl.h"

#include <array>
#include <unordered_map>

#include "gl_program.h"
#include "gl_state.h"

namespace player {
namespace {

// Normals go through the inverse transpose of the model matrix, which keeps them perpendicular to
// the surface under uneven scaling; the fragment shader normalizes them again. vDistance is the
// straight-line distance to the eye rather than the depth, so fog on an object does not shift when
// the camera merely turns.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uView;
out vec3 vLocal;
out vec3 vNormal;
out float vDistance;
void main() {
    vLocal = aPosition;
    vDistance = length((uView * uModel * vec4(aPosition, 1.0)).xyz);
    vNormal = transpose(inverse(mat3(uModel))) * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Patterns live in object space so they stick to the object as it moves.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vLocal;
in vec3 vNormal;
in float vDistance;
uniform vec4 uColor;
uniform vec4 uSecond;
uniform int uPattern;
uniform float uScale;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

vec3 hash3(vec3 p) {
    p = vec3(dot(p, vec3(127.1, 311.7, 74.7)), dot(p, vec3(269.5, 183.3, 246.1)),
             dot(p, vec3(113.5, 271.9, 124.6)));
    return fract(sin(p) * 43758.5453);
}

void main() {
    vec3 p = vLocal * uScale + vec3(0.013, 0.017, 0.019);
    float amount = 0.0;
    if (uPattern == 1) {
        amount = step(0.5, fract(dot(p, vec3(0.3, 0.45, 1.0))));
    } else if (uPattern == 2) {
        // One spot per cell at a random point; neighbours are checked so spots cross cell
        // borders and flat faces get as many as curved ones.
        vec3 cell = floor(p);
        float nearest = 10.0;
        for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
            vec3 c = cell + vec3(dx, dy, dz);
            nearest = min(nearest, length(p - c - hash3(c)));
        }
        amount = 1.0 - step(0.38, nearest);
    } else if (uPattern == 3) {
        vec3 cell = floor(p);
        amount = mod(cell.x + cell.y + cell.z, 2.0);
    }
    vec4 base = mix(uColor, uSecond, amount);
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 light = vec3(uAmbient) + (1.0 - uAmbient) * diffuse * uLightColor;
    vec3 lit = base.rgb * light;
    if (uFogRange.y > uFogRange.x) {
        lit = mix(lit, uFogColor, smoothstep(uFogRange.x, uFogRange.y, vDistance));
    }
    fragColor = vec4(lit, base.a);
}
)";

// Builds one triangle from gl_VertexID with corners (-1,-1), (3,-1) and (-1,3), which covers the
// whole viewport without a vertex buffer. vHeight is 0 at the bottom corners and 2 at the top one,
// so it interpolates to exactly 1 at the top edge of the screen.
constexpr const char* kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = corner.y * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0)); }
)";

// Holds plain GL names without a destructor, so copying it into the map is fine, but erasing an
// entry frees nothing on the GPU. releaseMesh() and ~State() do the deleting.
struct GpuMesh {
    GLuint vao = 0, vbo = 0;
    GLsizei vertexCount = 0;
};

}  // namespace

struct Renderer3D::State {
    GLuint meshProgram = 0, skyProgram = 0, emptyVao = 0;
    GLint uModel = -1, uViewProjection = -1, uColor = -1, uSecond = -1, uPattern = -1, uScale = -1,
          uLightDirection = -1, uLightColor = -1, uAmbient = -1, uView = -1, uFogColor = -1,
          uFogRange = -1;
    GLint uSkyTop = -1, uSkyBottom = -1;
    std::unordered_map<std::uint32_t, GpuMesh> meshes;
    std::uint32_t nextId = 1;
    std::array<MeshHandle, 6> builtins{};
    Mat4 viewProjection, view;
    Color fogColor = Color::white();
    float fogStart = 0, fogEnd = 0;
    Vec3 lightDirection = Vec3{-0.4f, -1.0f, -0.3f}.normalized();
    Color lightColor = Color::white();
    float ambient = 0.35f;
    // The mesh program keeps its uniforms between draws: camera, light and fog are sent when
    // they changed, a draw's own look when it differs from the last draw's.
    std::uint64_t sceneUniforms = 1, sentSceneUniforms = 0;
    Color sentColor{-1, -1, -1, -1}, sentSecond{-1, -1, -1, -1};
    int sentPattern = -1;
    float sentScale = -1;

    ~State() {
        for (auto& [id, mesh] : meshes) {
            glDeleteBuffers(1, &mesh.vbo);
            gl_state::deleteVertexArray(mesh.vao);
        }
        gl_state::deleteVertexArray(emptyVao);
        gl_state::deleteProgram(meshProgram);
        gl_state::deleteProgram(skyProgram);
    }
};

Renderer3D::Renderer3D() = default;
Renderer3D::~Renderer3D() = default;

Status Renderer3D::init() {
    auto state = std::make_unique<State>();
    Result<GLuint> meshProgram = buildProgram(kMeshVertex, kMeshFragment);
    if (!meshProgram) return meshProgram.status();
    state->meshProgram = *meshProgram;
    Result<GLuint> skyProgram = buildProgram(kSkyVertex, kSkyFragment);
    if (!skyProgram) return skyProgram.status();
    state->skyProgram = *skyProgram;
    GLuint p = state->meshProgram;
    state->uModel = glGetUniformLocation(p, "uModel");
    state->uViewProjection = glGetUniformLocation(p, "uViewProjection");
    state->uColor = glGetUniformLocation(p, "uColor");
    state->uSecond = glGetUniformLocation(p, "uSecond");
    state->uPattern = glGetUniformLocation(p, "uPattern");
    state->uScale = glGetUniformLocation(p, "uScale");
    state->uLightDirection = glGetUniformLocation(p, "uLightDirection");
    state->uLightColor = glGetUniformLocation(p, "uLightColor");
    state->uAmbient = glGetUniformLocation(p, "uAmbient");
    state->uView = glGetUniformLocation(p, "uView");
    state->uFogColor = glGetUniformLocation(p, "uFogColor");
    state->uFogRange = glGetUniformLocation(p, "uFogRange");
    state->uSkyTop = glGetUniformLocation(state->skyProgram, "uTop");
    state->uSkyBottom = glGetUniformLocation(state->skyProgram, "uBottom");
    glGenVertexArrays(1, &state->emptyVao);
    state_ = std::move(state);

    constexpr Primitive kinds[] = {Primitive::Box,      Primitive::Sphere, Primitive::Capsule,
                                   Primitive::Cylinder, Primitive::Plane,  Primitive::Cone};
    for (Primitive kind : kinds) {
        MeshData data = makePrimitive(kind);
        state_->builtins[std::size_t(kind)] = uploadMesh(data.positions, data.indices);
    }
    return Status::success();
}

// Callers share one handle per kind. Passing it to releaseMesh() removes the shape for all of
// them, and drawing it afterwards does nothing.
MeshHandle Renderer3D::builtin(Primitive kind) const {
    return state_ ? state_->builtins[std::size_t(kind)] : MeshHandle{};
}

MeshHandle Renderer3D::uploadMesh(const std::vector<Vec3>& vertices,
                                  const std::vector<std::uint32_t>& indices) {
    if (!state_) return {};
    FlatMesh flat = flatten(vertices, indices);
    if (flat.positions.empty()) return {};
    std::vector<float> interleaved;
    interleaved.reserve(flat.positions.size() * 6);
    for (std::size_t i = 0; i < flat.positions.size(); ++i) {
        const Vec3& p = flat.positions[i];
        const Vec3& n = flat.normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    GpuMesh mesh;
    mesh.vertexCount = GLsizei(flat.positions.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    gl_state::bindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    gl_state::bindVertexArray(0);
    MeshHandle handle{state_->nextId++};
    state_->meshes[handle.id] = mesh;
    return handle;
}

void Renderer3D::releaseMesh(MeshHandle handle) {
    if (!state_) return;
    auto it = state_->meshes.find(handle.id);
    if (it == state_->meshes.end()) return;
    glDeleteBuffers(1, &it->second.vbo);
    gl_state::deleteVertexArray(it->second.vao);
    state_->meshes.erase(it);
}

void Renderer3D::beginFrame(int viewportWidth, int viewportHeight, Color skyTop, Color skyBottom) {
    gl_state::forget();
    glViewport(0, 0, viewportWidth, viewportHeight);
    gl_state::depthMask(true);
    glClearColor(skyBottom.r, skyBottom.g, skyBottom.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!state_) return;
    gl_state::enable(GL_DEPTH_TEST, false);
    gl_state::enable(GL_BLEND, false);
    gl_state::useProgram(state_->skyProgram);
    glUniform4f(state_->uSkyTop, skyTop.r, skyTop.g, skyTop.b, 1.0f);
    glUniform4f(state_->uSkyBottom, skyBottom.r, skyBottom.g, skyBottom.b, 1.0f);
    gl_state::bindVertexArray(state_->emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Renderer3D::setCamera(const Mat4& view, const Mat4& projection) {
    if (!state_) return;
    state_->viewProjection = projection * view;
    state_->view = view;
    ++state_->sceneUniforms;
}

void Renderer3D::setLight(Vec3 direction, Color lightColor, float ambient) {
    if (!state_) return;
    if (direction.lengthSquared() > 1e-12f) state_->lightDirection = direction.normalized();
    state_->lightColor = lightColor;
    state_->ambient = engine::clamp01(ambient);
    ++state_->sceneUniforms;
}

void Renderer3D::setFog(Color color, float startDistance, float endDistance) {
    if (!state_) return;
    state_->fogColor = color;
    state_->fogStart = startDistance;
    state_->fogEnd = endDistance;
    ++state_->sceneUniforms;
}

void Renderer3D::draw(MeshHandle handle, const Mat4& model, Color color, Pattern pattern) {
    if (!state_) return;
    auto it = state_->meshes.find(handle.id);
    if (it == state_->meshes.end()) return;
    gl_state::enable(GL_DEPTH_TEST, true);
    gl_state::depthFunc(GL_LESS);
    gl_state::enable(GL_CULL_FACE, true);
    gl_state::cullFace(GL_BACK);
    gl_state::frontFace(GL_CCW);
    bool translucent =
        color.a < 1.0f || (pattern.kind != PatternKind::None && pattern.second.a < 1.0f);
    gl_state::enable(GL_BLEND, translucent);
    if (translucent) {
        gl_state::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA,
                            GL_ONE_MINUS_SRC_ALPHA);
    }
    State& s = *state_;
    gl_state::useProgram(s.meshProgram);
    if (s.sentSceneUniforms != s.sceneUniforms) {
        glUniformMatrix4fv(s.uViewProjection, 1, GL_FALSE, s.viewProjection.data());
        glUniform3f(s.uLightDirection, s.lightDirection.x, s.lightDirection.y, s.lightDirection.z);
        glUniform3f(s.uLightColor, s.lightColor.r, s.lightColor.g, s.lightColor.b);
        glUniform1f(s.uAmbient, s.ambient);
        glUniformMatrix4fv(s.uView, 1, GL_FALSE, s.view.data());
        glUniform3f(s.uFogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
        glUniform2f(s.uFogRange, s.fogStart, s.fogEnd);
        s.sentSceneUniforms = s.sceneUniforms;
    }
    glUniformMatrix4fv(s.uModel, 1, GL_FALSE, model.data());
    if (!(s.sentColor == color)) {
        glUniform4f(s.uColor, color.r, color.g, color.b, color.a);
        s.sentColor = color;
    }
    if (!(s.sentSecond == pattern.second)) {
        glUniform4f(s.uSecond, pattern.second.r, pattern.second.g, pattern.second.b,
                    pattern.second.a);
        s.sentSecond = pattern.second;
    }
    if (s.sentPattern != int(pattern.kind)) {
        glUniform1i(s.uPattern, int(pattern.kind));
        s.sentPattern = int(pattern.kind);
    }
    if (s.sentScale != pattern.scale) {
        glUniform1f(s.uScale, pattern.scale);
        s.sentScale = pattern.scale;
    }
    gl_state::bindVertexArray(it->second.vao);
    glDrawArrays(GL_TRIANGLES, 0, it->second.vertexCount);
}

}  // namespace player
