// Geometry of the built-in primitive shapes and the flat-normal expansion every mesh goes
// through before upload. Pure CPU data: owns no GPU objects and never touches GL.
// Sizes follow what scene content expects: Box 1x1x1, Sphere diameter 1, Capsule and Cylinder
// 2 tall with radius 0.5, Cone 1 tall with base radius 0.5, Plane 10x10 on XZ facing +y; all
// centred on the origin. Triangles wind counter-clockwise seen from outside.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"

namespace player {

using engine::Vec3;

enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane, Cone };

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// One vertex per triangle corner, each carrying its triangle's face normal.
struct FlatMesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
};

MeshData makePrimitive(Primitive kind);
// Regular grid of (columns+1) x (rows+1) heights, cell size `spacing`, centred on the origin.
MeshData makeHeightGrid(int columns, int rows, float spacing, const std::vector<float>& heights);

// Expands indexed triangles; indices out of range and degenerate triangles are dropped.
FlatMesh flatten(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices);

}  // namespace player
