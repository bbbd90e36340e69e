// Flat-shaded 3D drawing: built-in primitive meshes, uploaded meshes (terrain and the like),
// a vertical sky gradient, one directional light plus ambient, and procedural surface patterns
// so materials differ without image files. Owns its GL programs and buffers; needs a current
// GL 3.3 context (open a Window first, destroy this before it). Knows nothing of scenes or
// game objects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "player/mat4.h"
#include "player/mesh_shapes.h"
#include "player/status.h"

namespace player {

using engine::Color;

struct MeshHandle {
    std::uint32_t id = 0;  // 0 = none
    bool valid() const { return id != 0; }
    friend bool operator==(MeshHandle, MeshHandle) = default;
};

enum class PatternKind { None, Stripes, Spots, Checker };

// Second colour laid over the base in object space; `scale` is repeats per object unit.
struct Pattern {
    PatternKind kind = PatternKind::None;
    Color second = Color::black();
    float scale = 4.0f;
};

class Renderer3D {
  public:
    Renderer3D();
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    // Compiles shaders and uploads the built-in meshes.
    Status init();

    MeshHandle builtin(Primitive kind) const;
    // Triangles from indexed positions; normals are per face. Returns an invalid handle when
    // no usable triangle is left.
    MeshHandle uploadMesh(const std::vector<Vec3>& vertices,
                          const std::vector<std::uint32_t>& indices);
    void releaseMesh(MeshHandle mesh);

    // Clears colour and depth and paints the sky from top to bottom colour.
    void beginFrame(int viewportWidth, int viewportHeight, Color skyTop, Color skyBottom);
    void setCamera(const Mat4& view, const Mat4& projection);
    // Direction the light travels (towards the ground), and the ambient share 0..1.
    void setLight(Vec3 direction, Color lightColor, float ambient);
    // Blends towards `color` between the two distances from the eye; end <= start turns it off.
    void setFog(Color color, float startDistance, float endDistance);
    // Opaque draws may come in any order; translucent ones (alpha < 1) belong last, far first.
    void draw(MeshHandle mesh, const Mat4& model, Color color, Pattern pattern = {});

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace player
