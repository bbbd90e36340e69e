// Turns a Shape and a body scale into a Bullet collision shape, together with the data Bullet
// reads from while the shape lives (mesh arrays, terrain heights).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_world.h"
#include "ground_grid.h"

namespace engine {

struct CollisionShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::shared_ptr<const Terrain> terrain;
    // The terrain's grid for our contact tests; the Bullet shape's user pointer points at it.
    std::unique_ptr<GroundGrid> ground;
    // Where the shape's own origin sits in the body's unscaled space (terrain grids are
    // centred by Bullet, our terrains start at a corner).
    Vec3 shapeOrigin;
    // Thinnest extent, for sizing continuous collision on fast bodies.
    float thinnest = 0;
};

// Whether the shape can be built; the failure says what is wrong with it.
Status checkShape(const Shape& shape, Vec3 scale);
// `movable` picks a convex hull for meshes, since Bullet only collides static triangle meshes.
std::unique_ptr<CollisionShape> buildCollisionShape(const Shape& shape, Vec3 scale, bool movable);

}  // namespace engine
