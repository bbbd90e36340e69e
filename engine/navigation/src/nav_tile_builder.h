// Runs the Recast pipeline for one tile of the mesh: voxelise the tile's triangles, keep what an
// agent can stand on, trace regions into polygons, and pack them as Detour tile data.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh.h"

namespace engine {

struct TileSoup {
    const std::vector<float>* vertices;   // x, y, z per vertex, the whole soup
    std::vector<int> triangles;           // three vertex indices per triangle touching the tile
    std::span<const NavSolidBox> solids;  // all of them; each tile keeps those it overlaps
};

struct TileRequest {
    int tileX = 0, tileZ = 0;
    float boundsMin[3];  // the tile's own square, full height of the soup
    float boundsMax[3];
};

struct TileData {
    unsigned char* data = nullptr;  // Detour tile bytes (dtAlloc'd), null for an empty tile
    int size = 0;
    int polygonCount = 0;
    std::string error;  // set when the tile could not be built
};

TileData buildTile(const TileSoup& soup, const TileRequest& request,
                   const NavBuildSettings& settings);

// Cells of margin around each tile so borders match between neighbours.
int tileBorderCells(const NavBuildSettings& settings);

}  // namespace engine
