/*
 * Converts mesh shapes to and from their names through one shared table, and picks the colour a
 * mesh renderer shows.
 */
#include "engine/graphics/renderers.h"

namespace engine {

namespace {
constexpr EnumName<MeshShape> kShapeNames[] = {
    {MeshShape::Box, "box"},         {MeshShape::Sphere, "sphere"},
    {MeshShape::Capsule, "capsule"}, {MeshShape::Cylinder, "cylinder"},
    {MeshShape::Plane, "plane"},     {MeshShape::Cone, "cone"}};
}

bool parseMeshShape(std::string_view name, MeshShape& out) {
    return parseEnumName(kShapeNames, name, out);
}

const char* meshShapeName(MeshShape shape) {
    return enumName(kShapeNames, shape);
}

bool FieldCodec<MeshShape>::read(MeshShape& v, const Json& j, FieldReader& r) {
    return readEnumField(kShapeNames, "a shape", v, j, r);
}

Color MeshRenderer::effectiveColor() const {
    // A material that resolves wins over the renderer's own colour, which serves as the fallback
    // when the reference is empty or its name is not found.
    if (const Material* m = material.get()) return m->color();
    return color;
}

}  // namespace engine
