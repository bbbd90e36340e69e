// Checks and summaries of a build's input soup: validation with a readable message, bounds,
// and the stable hash used to key cached meshes.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "engine/base/math.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

// Whether the soup and settings can be built from; the failure says what is wrong with them.
Status checkNavInput(const NavGeometry& geometry, const NavBuildSettings& settings);

struct Bounds3 {
    Vec3 min, max;
};
// Bounds of the vertices the triangles actually use.
Bounds3 triangleBounds(std::span<const Vec3> vertices, std::span<const int> indices);

// The four footprint corners of a solid, in order around it, at its bottom height.
std::array<Vec3, 4> solidFootprint(const NavSolidBox& solid);

}  // namespace engine
