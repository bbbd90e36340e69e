/*
 * Turns one tile's triangles into Detour tile bytes. makeConfig converts the settings from world
 * units to cells, and buildTile passes that one configuration through the Recast stages, each of
 * which works on the result of the one before, so their order is fixed. Every intermediate sits in
 * a unique_ptr with its own Recast deleter, so an early return releases it. The result has three
 * forms: data, an error, or neither when the tile has nothing to walk on. Callers must tell the
 * last two apart by the error text.
 */
#include "nav_tile_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "nav_input.h"
#include "nav_mesh_impl.h"

namespace engine {
namespace {

// Detour refuses to pack polygons with more vertices than its DT_VERTS_PER_POLYGON, which is 6.
constexpr int kMaxVerticesPerPolygon = 6;

// Keeps the last error Recast reports so a failed build can say why.
class RecastContext : public rcContext {
  public:
    // Passing true switches logging on; without it Recast would not call doLog.
    RecastContext() : rcContext(true) {}
    std::string lastError;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // A later error replaces an earlier one, and warnings and progress messages are dropped.
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<std::size_t>(len));
    }
};

// Recast allocates these objects with its own allocator, so each type needs its matching free
// function and not delete.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

rcConfig makeConfig(const TileRequest& request, const NavBuildSettings& s) {
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding never promises an agent more
    // room than it has. With cells 0.3 high, a height of 2.0 becomes 7 cells and a climb of 0.5
    // becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The region settings are the side of a square, while Recast wants an area in cells: 8 becomes
    // 64.
    cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
    cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    cfg.maxVertsPerPoly = kMaxVerticesPerPolygon;
    cfg.tileSize = s.tileSizeCells;
    cfg.borderSize = tileBorderCells(s);
    // The margin lies on both sides: 64 cells with a border of 5 make a grid 74 wide.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    for (int i = 0; i < 3; ++i) {
        cfg.bmin[i] = request.boundsMin[i];
        cfg.bmax[i] = request.boundsMax[i];
    }
    // Grows the box by the same border in world units, so that it matches the wider grid. Only x
    // and z change; height has no margin.
    float margin = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= margin;
    cfg.bmin[2] -= margin;
    cfg.bmax[0] += margin;
    cfg.bmax[2] += margin;
    return cfg;
}

// Takes the floor inside each solid box out of the walkable area. It can only remove spans that
// exist, so it needs the compact heightfield already built.
void clearSolids(std::span<const NavSolidBox> solids, const rcConfig& cfg,
                 rcCompactHeightfield& compact, RecastContext& context) {
    for (const NavSolidBox& box : solids) {
        std::array<Vec3, 4> corners = solidFootprint(box);
        float footprint[4 * 3];
        float minX = corners[0].x, maxX = corners[0].x, minZ = corners[0].z, maxZ = corners[0].z;
        for (int i = 0; i < 4; ++i) {
            footprint[i * 3 + 0] = corners[i].x;
            footprint[i * 3 + 1] = corners[i].y;
            footprint[i * 3 + 2] = corners[i].z;
            minX = std::min(minX, corners[i].x);
            maxX = std::max(maxX, corners[i].x);
            minZ = std::min(minZ, corners[i].z);
            maxZ = std::max(maxZ, corners[i].z);
        }
        // Compared with the bounds including the margin, so a solid just outside the tile still
        // shapes the floor near its border, as it does in the neighbour.
        if (maxX < cfg.bmin[0] || minX > cfg.bmax[0] || maxZ < cfg.bmin[2] || minZ > cfg.bmax[2])
            continue;
        // Floors from the bottom up to the top face; the top's own floor lies above it.
        const float bottom = box.center.y - box.halfExtents.y;
        const float top = box.center.y + box.halfExtents.y;
        rcMarkConvexPolyArea(&context, footprint, 4, bottom, top, RC_NULL_AREA, compact);
    }
}

// Gives messages such as "tile (3, 4): building regions failed", followed by a colon and Recast's
// own error if it logged one.
TileData failure(const TileRequest& request, const std::string& step,
                 const RecastContext& context) {
    TileData result;
    result.error = fmt::format("tile ({}, {}): {} failed{}{}", request.tileX, request.tileZ, step,
                               context.lastError.empty() ? "" : ": ", context.lastError);
    return result;
}

}  // namespace

// The first part equals walkableRadius in makeConfig. Erosion also eats inwards from the edge of
// the grid, where cells have no neighbours, and the margin keeps that loss outside the tile. A
// radius of 0.5 with cells of 0.25 gives 2 + 3 = 5.
int tileBorderCells(const NavBuildSettings& settings) {
    return static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3;
}

TileData buildTile(const TileSoup& soup, const TileRequest& request,
                   const NavBuildSettings& settings) {
    TileData empty;
    if (soup.triangles.empty()) return empty;

    RecastContext context;
    rcConfig cfg = makeConfig(request, settings);
    const float* vertices = soup.vertices->data();
    const int vertexCount = static_cast<int>(soup.vertices->size() / 3);
    const int triangleCount = static_cast<int>(soup.triangles.size() / 3);

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return failure(request, "making the voxel grid", context);

    // Zero is RC_NULL_AREA. Marking changes only triangles within the slope limit; steeper ones
    // keep zero but are still voxelised, so they block agents.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, vertices, vertexCount,
                            soup.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, soup.triangles.data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb))
        return failure(request, "voxelising triangles", context);

    // The ledge filter runs after the low-obstacle one, so spans that have just been made walkable
    // are still checked for drops at their sides.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb,
                                               *solid, *compact))
        return failure(request, "compacting voxels", context);
    // Later stages read only the compact form, so the voxel grid is freed now to lower peak
    // memory.
    solid.reset();
    // Before erosion, so agents also keep their radius clear of solids.
    clearSolids(soup.solids, cfg, *compact, context);
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact))
        return failure(request, "eroding by the agent radius", context);
    // rcBuildRegions grows its regions from this distance field, so it must be built first, and
    // after erosion has settled the walkable area.
    if (!rcBuildDistanceField(&context, *compact))
        return failure(request, "building the distance field", context);
    if (!rcBuildRegions(&context, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return failure(request, "building regions", context);

    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return failure(request, "tracing contours", context);
    // No contours means no walkable region was left, which is an empty tile and not a failure.
    if (contours->nconts == 0) return empty;

    std::unique_ptr<rcPolyMesh, PolyMeshFree> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys))
        return failure(request, "building polygons", context);
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return failure(request, "building height detail", context);
    if (polys->npolys == 0) return empty;
    // Vertex indices are 16 bits wide. dtCreateNavMeshData would refuse such a tile too, but
    // returns only false, so the check here is what gives a useful message.
    if (polys->nverts >= 0xffff) {
        TileData tooBig;
        tooBig.error = fmt::format(
            "tile ({}, {}) has {} vertices, more than a tile holds; use a "
            "smaller tile size",
            request.tileX, request.tileZ, polys->nverts);
        return tooBig;
    }

    // Voxel tops sit up to a cell above the surface they came from; half a cell down centres the
    // mesh on it.
    const float heightBias = cfg.ch * 0.5f;
    // Detail vertices are in world units and can be moved directly. Polygon corners are whole
    // cells and can't hold half a cell, so they are shifted through the bounds further down.
    for (int i = 0; i < detail->nverts; ++i)
        detail->verts[i * 3 + 1] -= heightBias;

    for (int i = 0; i < polys->npolys; ++i) {
        // Recast leaves the flags for the caller to fill. They are derived from the area, so this
        // must happen before the next line resets it to 0.
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
        polys->areas[i] = 0;
    }

    dtNavMeshCreateParams params;
    // Zeroing also leaves the off-mesh connection fields empty, so the tile has none.
    std::memset(&params, 0, sizeof params);
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike their namesakes in cfg, which count cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = request.tileX;
    // Detour's second tile axis is called y but runs along world z.
    params.tileY = request.tileZ;
    params.tileLayer = 0;
    // Taken from the polygon mesh and not from cfg: Recast removed the margin from these bounds
    // while tracing contours, and the corners count from this origin.
    std::memcpy(params.bmin, polys->bmin, sizeof params.bmin);
    std::memcpy(params.bmax, polys->bmax, sizeof params.bmax);
    // With cells 0.2 high the bias is 0.1, so a corner 5 cells above a floor at 0 ends up at 0.9
    // and not 1.0.
    params.bmin[1] -= heightBias;  // polygon corners are stored relative to this
    params.bmax[1] -= heightBias;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    TileData result;
    // On success the bytes come from dtAlloc and belong to the caller, who must hand them to a
    // mesh that frees them or call dtFree.
    if (!dtCreateNavMeshData(&params, &result.data, &result.size)) {
        result.error =
            fmt::format("tile ({}, {}): packing the tile failed", request.tileX, request.tileZ);
        return result;
    }
    result.polygonCount = polys->npolys;
    return result;
}

}  // namespace engine
