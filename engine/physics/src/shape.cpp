/*
 * Builds shape descriptions: each factory starts from a default Shape, tags it with a kind and
 * fills in only the fields that kind uses. Sizes and indices are stored as given, without checks.
 */
#include "engine/physics/physics_world.h"

namespace engine {

Shape Shape::box(Vec3 halfExtents) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.halfExtents = halfExtents;
    return s;
}

Shape Shape::sphere(float radius) {
    Shape s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    return s;
}

Shape Shape::capsule(float radius, float height) {
    Shape s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
}

Shape Shape::cylinder(float radius, float height) {
    Shape s;
    s.kind = ShapeKind::Cylinder;
    s.radius = radius;
    s.height = height;
    return s;
}

Shape Shape::mesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    Shape s;
    s.kind = ShapeKind::Mesh;
    s.vertices = std::move(vertices);
    s.indices = std::move(indices);
    return s;
}

Shape Shape::terrainOf(const Terrain& terrain) {
    Shape s;
    s.kind = ShapeKind::Terrain;
    // Copies the caller's terrain once; copies of the Shape then share that one read-only terrain.
    s.terrain = std::make_shared<const Terrain>(terrain);
    return s;
}

}  // namespace engine
