#include "engine/graphics/renderers.h"

namespace engine {

namespace {
constexpr const char* kShapeNames[] = {"box", "sphere", "capsule", "cylinder", "plane", "cone"};
}

bool parseMeshShape(std::string_view name, MeshShape& out) {
    for (int i = 0; i < 6; ++i)
        if (name == kShapeNames[i]) {
            out = static_cast<MeshShape>(i);
            return true;
        }
    return false;
}

const char* meshShapeName(MeshShape shape) {
    return kShapeNames[static_cast<int>(shape)];
}

bool FieldCodec<MeshShape>::read(MeshShape& v, const Json& j, FieldReader& r) {
    if (j.is_string() && parseMeshShape(j.get<std::string>(), v)) return true;
    r.error("expected a shape (box, sphere, capsule, cylinder, plane or cone), found " + j.dump());
    return false;
}

Color MeshRenderer::effectiveColor() const {
    if (const Material* m = material.get()) return m->color();
    return color;
}

}  // namespace engine
