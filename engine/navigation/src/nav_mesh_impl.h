// What a NavMesh holds: the Detour mesh, one query object reused by every query, and the
// settings it was built with. Shared by the build, query, storage and crowd sources only.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/base/math.h"

#include "engine/navigation/nav_mesh.h"

namespace engine {

// Every walkable polygon carries this flag; the query filter asks for it.
constexpr unsigned short kWalkableFlag = 0x01;
// Search nodes for path queries: enough for paths across a few hundred metres of open ground.
constexpr int kQueryNodeCount = 4096;
constexpr int kMaxPathPolygons = 1024;

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

struct NavMesh::Impl {
    NavBuildSettings settings;
    std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;
    dtQueryFilter filter;
    // Which connected piece of the mesh each polygon belongs to, by tile index then polygon.
    std::vector<std::vector<int>> islands;

    // Makes the query object and the island map once the mesh has all its tiles; false if
    // Detour cannot.
    bool prepareQuery();
    void findIslands();
    // The island of a polygon, or -1 for an unknown reference.
    int islandOf(dtPolyRef ref) const;
    // The mesh point nearest `point` within the reach of path ends (kSnapHorizontalReach,
    // kSnapVerticalReach), and its polygon; false when there is none.
    bool snap(Vec3 point, dtPolyRef& polygon, Vec3& snapped) const;
};

// Detour takes float[3]; copies keep the Vec3 layout out of it.
struct Float3 {
    float v[3];
    explicit Float3(Vec3 p) : v{p.x, p.y, p.z} {}
    Float3(float x, float y, float z) : v{x, y, z} {}
    operator const float*() const { return v; }
    operator float*() { return v; }
};
inline Vec3 toVec3(const float* f) {
    return {f[0], f[1], f[2]};
}

}  // namespace engine
