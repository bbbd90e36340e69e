// Splits the soup into square tiles, builds each with Recast and adds them to one Detour mesh.
// Tiles are built and added in a fixed order so the same input always gives the same bytes.
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "nav_input.h"
#include "nav_mesh_impl.h"
#include "nav_tile_builder.h"

namespace engine {
namespace {

// Detour packs tile and polygon numbers into 32-bit references; 22 bits go to the two together.
constexpr int kTileAndPolygonBits = 22;
// At the limit of 14 bits there can be 16384 tiles, with 8 bits left for 256 polygons in each.
constexpr int kMaxTileBits = 14;

// Columns run along x and rows along z from bounds.min; tile (x, z) has the flat index z * columns
// + x.
struct TileGrid {
    int columns = 0, rows = 0;
    float tileWorldSize = 0;
    Bounds3 bounds;
};

// Which triangles each tile has to voxelise: those whose footprint reaches into the tile or its
// border margin.
std::vector<std::vector<int>> bucketTriangles(std::span<const int> indices,
                                              std::span<const Vec3> vertices, const TileGrid& grid,
                                              float margin) {
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(grid.columns * grid.rows));
    // Clamped because the margin reaches past the grid and a vertex on the far edge lands one cell
    // too far. With origin 0, tiles of 10 and 3 columns, 30 gives 3 and becomes 2, while -1 gives
    // -1 and becomes 0.
    auto cell = [&](float v, float origin, int count) {
        int c = static_cast<int>(std::floor((v - origin) / grid.tileWorldSize));
        return std::clamp(c, 0, count - 1);
    };
    // Tests the triangle's bounding rectangle, so a long diagonal one may also go to tiles it does
    // not touch. With tiles of 10 and margin 1, a triangle over x 8 to 9.5 widens to 7 to 10.5 and
    // goes to columns 0 and 1. Input order is kept within each bucket.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        Vec3 a = vertices[indices[t]], b = vertices[indices[t + 1]], c = vertices[indices[t + 2]];
        float minX = std::min({a.x, b.x, c.x}) - margin, maxX = std::max({a.x, b.x, c.x}) + margin;
        float minZ = std::min({a.z, b.z, c.z}) - margin, maxZ = std::max({a.z, b.z, c.z}) + margin;
        int x0 = cell(minX, grid.bounds.min.x, grid.columns);
        int x1 = cell(maxX, grid.bounds.min.x, grid.columns);
        int z0 = cell(minZ, grid.bounds.min.z, grid.rows);
        int z1 = cell(maxZ, grid.bounds.min.z, grid.rows);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                auto& bucket = buckets[static_cast<std::size_t>(z * grid.columns + x)];
                bucket.insert(bucket.end(), {indices[t], indices[t + 1], indices[t + 2]});
            }
    }
    return buckets;
}

}  // namespace

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because the unique_ptr member needs the complete Impl type to destroy it.
NavMesh::~NavMesh() = default;

// Call after the last tile is added: findIslands sizes its table and follows links from the tiles
// present at that moment.
bool NavMesh::Impl::prepareQuery() {
    query.reset(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodeCount))) return false;
    filter.setIncludeFlags(kWalkableFlag);
    filter.setExcludeFlags(0);
    findIslands();
    return true;
}

// Flood fill over polygon links, tiles in index order, so numbering is repeatable.
void NavMesh::Impl::findIslands() {
    const dtNavMesh& m = *mesh;
    // One entry per tile slot, so decoded tile numbers index it directly; slots without a tile
    // keep an empty list. -1 means not reached yet.
    islands.assign(static_cast<std::size_t>(m.getMaxTiles()), {});
    for (int t = 0; t < m.getMaxTiles(); ++t) {
        const dtMeshTile* tile = m.getTile(t);
        if (tile && tile->header)
            islands[static_cast<std::size_t>(t)].assign(
                static_cast<std::size_t>(tile->header->polyCount), -1);
    }
    int next = 0;
    std::vector<dtPolyRef> open;
    for (int t = 0; t < m.getMaxTiles(); ++t) {
        const dtMeshTile* tile = m.getTile(t);
        if (!tile || !tile->header) continue;
        const dtPolyRef base = m.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            // A polygon already numbered belongs to an earlier fill, so each one left over starts
            // a new island.
            if (islands[static_cast<std::size_t>(t)][static_cast<std::size_t>(p)] >= 0) continue;
            const int island = next++;
            // The base holds the salt and tile number; the polygon number fills the low bits.
            open.assign(1, base | static_cast<dtPolyRef>(p));
            islands[static_cast<std::size_t>(t)][static_cast<std::size_t>(p)] = island;
            while (!open.empty()) {
                const dtPolyRef ref = open.back();
                open.pop_back();
                const dtMeshTile* at = nullptr;
                const dtPoly* poly = nullptr;
                // The unchecked lookup is enough, as these references come from the mesh itself.
                m.getTileAndPolyByRefUnsafe(ref, &at, &poly);
                // Links form a list by index within the tile, ended by DT_NULL_LINK. They include
                // neighbours across tile borders, which is how an island spans tiles.
                for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = at->links[k].next) {
                    const dtPolyRef neighbour = at->links[k].ref;
                    unsigned int salt = 0, ti = 0, pi = 0;
                    m.decodePolyId(neighbour, salt, ti, pi);
                    int& mark = islands[ti][pi];
                    if (mark >= 0) continue;
                    // Marked when pushed rather than when popped, so no polygon enters the list
                    // twice.
                    mark = island;
                    open.push_back(neighbour);
                }
            }
        }
    }
}

// The validity check comes first because the decoded numbers are used as indices unchecked.
int NavMesh::Impl::islandOf(dtPolyRef ref) const {
    if (!mesh->isValidPolyRef(ref)) return -1;
    unsigned int salt = 0, ti = 0, pi = 0;
    mesh->decodePolyId(ref, salt, ti, pi);
    return islands[ti][pi];
}

const NavBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}

// The mesh has room for a power of two of tiles; slots without a header are unused and not
// counted.
int NavMesh::tileCount() const {
    const dtNavMesh& mesh = *impl_->mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) ++count;
    }
    return count;
}

int NavMesh::polygonCount() const {
    const dtNavMesh& mesh = *impl_->mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

Result<std::unique_ptr<NavMesh>> NavMesh::build(std::span<const Vec3> vertices,
                                                std::span<const int> indices,
                                                const NavBuildSettings& settings) {
    return build(NavGeometry{vertices, indices, {}}, settings);
}

Result<std::unique_ptr<NavMesh>> NavMesh::build(const NavGeometry& geometry,
                                                const NavBuildSettings& settings) {
    const auto vertices = geometry.vertices;
    const auto indices = geometry.indices;
    if (Status input = checkNavInput(geometry, settings); !input)
        return Status::failure("navigation mesh: " + input.message());

    TileGrid grid;
    grid.bounds = triangleBounds(vertices, indices);
    grid.tileWorldSize = static_cast<float>(settings.tileSizeCells) * settings.cellSize;
    auto tilesAcross = [&](float extent) {
        return std::max(1, static_cast<int>(std::ceil(extent / grid.tileWorldSize)));
    };
    grid.columns = tilesAcross(grid.bounds.max.x - grid.bounds.min.x);
    grid.rows = tilesAcross(grid.bounds.max.z - grid.bounds.min.z);
    const int tileTotal = grid.columns * grid.rows;
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tileTotal))));
    if (tileBits > kMaxTileBits) {
        return Status::failure(
            fmt::format("navigation mesh: the geometry spans {} x {} tiles, "
                        "more than {}; raise the tile size or cell size",
                        grid.columns, grid.rows, 1 << kMaxTileBits));
    }
    const int maxPolygonsPerTile = 1 << (kTileAndPolygonBits - tileBits);

    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->mesh.reset(dtAllocNavMesh());
    dtNavMeshParams params{};
    params.orig[0] = grid.bounds.min.x;
    params.orig[1] = grid.bounds.min.y;
    params.orig[2] = grid.bounds.min.z;
    params.tileWidth = grid.tileWorldSize;
    params.tileHeight = grid.tileWorldSize;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = maxPolygonsPerTile;
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(&params)))
        return Status::failure("navigation mesh: could not set up the tile grid");

    std::vector<float> flatVertices;
    flatVertices.reserve(vertices.size() * 3);
    for (Vec3 v : vertices)
        flatVertices.insert(flatVertices.end(), {v.x, v.y, v.z});
    const float margin = static_cast<float>(tileBorderCells(settings)) * settings.cellSize;
    auto buckets = bucketTriangles(indices, vertices, grid, margin);

    int polygons = 0;
    for (int z = 0; z < grid.rows; ++z) {
        for (int x = 0; x < grid.columns; ++x) {
            TileSoup soup{&flatVertices,
                          std::move(buckets[static_cast<std::size_t>(z * grid.columns + x)]),
                          geometry.solids};
            TileRequest request;
            request.tileX = x;
            request.tileZ = z;
            request.boundsMin[0] = grid.bounds.min.x + static_cast<float>(x) * grid.tileWorldSize;
            request.boundsMin[1] = grid.bounds.min.y;
            request.boundsMin[2] = grid.bounds.min.z + static_cast<float>(z) * grid.tileWorldSize;
            request.boundsMax[0] = request.boundsMin[0] + grid.tileWorldSize;
            // A cell of headroom keeps flat ground strictly inside the voxel grid.
            request.boundsMax[1] = grid.bounds.max.y + settings.cellHeight;
            request.boundsMax[2] = request.boundsMin[2] + grid.tileWorldSize;

            TileData tile = buildTile(soup, request, settings);
            if (!tile.error.empty()) return Status::failure("navigation mesh: " + tile.error);
            if (!tile.data) continue;
            if (tile.polygonCount > maxPolygonsPerTile) {
                dtFree(tile.data);
                return Status::failure(
                    fmt::format("navigation mesh: tile ({}, {}) has {} "
                                "polygons, more than {}; use a smaller tile size",
                                x, z, tile.polygonCount, maxPolygonsPerTile));
            }
            if (dtStatusFailed(
                    impl->mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(tile.data);
                return Status::failure(
                    fmt::format("navigation mesh: could not add tile ({}, {})", x, z));
            }
            polygons += tile.polygonCount;
        }
    }
    if (polygons == 0) {
        return Status::failure(
            fmt::format("navigation mesh: nothing walkable in {} triangles (too "
                        "steep, too low under cover, or smaller than the agent)",
                        indices.size() / 3));
    }
    if (!impl->prepareQuery()) return Status::failure("navigation mesh: could not set up queries");
    logDebug("navigation mesh: {} polygons in {} x {} tiles", polygons, grid.columns, grid.rows);
    return std::make_unique<NavMesh>(std::move(impl));
}

}  // namespace engine
