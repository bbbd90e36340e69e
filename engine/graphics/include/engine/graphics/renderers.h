// What the desktop player draws for a scene object: a primitive mesh, a flat sprite quad, or
// the terrain. Data only: the player walks these each frame. A disabled renderer is hidden.
#pragma once

#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/core/reflection.h"
#include "engine/graphics/material.h"

namespace engine {

class Terrain;  // engine/terrain: the heightfield itself

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Cone };
bool parseMeshShape(std::string_view name, MeshShape& out);
const char* meshShapeName(MeshShape shape);

template <>
struct FieldCodec<MeshShape> {
    static bool read(MeshShape& v, const Json& j, FieldReader& r);
    static Json write(MeshShape v) { return meshShapeName(v); }
};

class MeshRenderer : public Behaviour {
    MENAGERIE_BEHAVIOUR(MeshRenderer)

    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1};  // multiplies the object's scale
    Vec3 offset{0, 0, 0};
    MaterialRef material;
    Color color = Color::white();  // used when there is no material

    bool visible() const { return isActiveAndEnabled(); }
    // The material's colour when it has one, else `color`.
    Color effectiveColor() const;

    static void describe(TypeBuilder<MeshRenderer>& t) {
        t.field("shape", &MeshRenderer::shape);
        t.field("size", &MeshRenderer::size);
        t.field("offset", &MeshRenderer::offset);
        t.field("material", &MeshRenderer::material);
        t.field("color", &MeshRenderer::color);
    }
};

// A flat coloured quad in the world.
class SpriteRenderer : public Behaviour {
    MENAGERIE_BEHAVIOUR(SpriteRenderer)

    std::string sprite;
    Color color = Color::white();
    Vec2 size{1, 1};

    bool visible() const { return isActiveAndEnabled(); }

    static void describe(TypeBuilder<SpriteRenderer>& t) {
        t.field("sprite", &SpriteRenderer::sprite);
        t.field("color", &SpriteRenderer::color);
        t.field("size", &SpriteRenderer::size);
    }
};

// Draws a terrain heightfield with a material. Whoever builds the terrain (from scene content)
// hands it over with setTerrain; the renderer shares ownership so the player never sees it
// dangle. With no terrain set there is nothing to draw.
class TerrainRenderer : public Behaviour {
    MENAGERIE_BEHAVIOUR(TerrainRenderer)

    MaterialRef material;

    bool visible() const { return isActiveAndEnabled() && terrain_ != nullptr; }
    const Terrain* terrain() const { return terrain_.get(); }
    void setTerrain(std::shared_ptr<const Terrain> terrain) { terrain_ = std::move(terrain); }

    static void describe(TypeBuilder<TerrainRenderer>& t) {
        t.field("material", &TerrainRenderer::material);
    }

  private:
    std::shared_ptr<const Terrain> terrain_;
};

}  // namespace engine
