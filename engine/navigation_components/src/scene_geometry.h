// Gathers the walkable geometry of the loaded scene for the navigation mesh build.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

struct SceneNavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    std::vector<NavSolidBox> solids;

    NavGeometry view() const { return {vertices, indices, solids}; }
    bool walkable() const { return !indices.empty(); }
};

// Terrain grids coarser than this many quads per side are sampled more sparsely: finer grids
// cost build time without changing where animals can walk.
constexpr int kMaxTerrainQuadsPerSide = 128;

// Active terrain objects become ground triangles; active, solid box, sphere and capsule colliders
// on static objects become solid boxes (round ones the upright box around them), and boxes on
// objects tagged "Stone" also lend their tops as ground.
SceneNavGeometry gatherSceneNavGeometry(const World& world);

}  // namespace engine
