// Point and path queries on a built mesh.
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "nav_mesh_impl.h"

namespace engine {
namespace {

constexpr int kMaxCorners = 256;
// Bounds the work when little of the disc is walkable; each attempt draws two random numbers.
constexpr int kRandomAttempts = 32;

// A ref of 0 means nothing was found, and position then holds no result.
struct Snapped {
    dtPolyRef ref = 0;
    Vec3 position;
};

// Half width of the first, narrow search of a snap.
constexpr float kNarrowReach = 0.05f;

// Whether Detour ranks `nearest`, found for `point` on polygon `ref`, at distance zero: over the
// polygon and within the tile's climb of it, as its nearest-polygon search measures.
bool standsOn(const NavMesh::Impl& impl, dtPolyRef ref, const Float3& point, const Float3& nearest,
              bool overPolygon) {
    if (!overPolygon) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* polygon = nullptr;
    if (dtStatusFailed(impl.mesh->getTileAndPolyByRef(ref, &tile, &polygon))) return false;
    const float d = std::fabs(point.v[1] - nearest.v[1]) - tile->header->walkableClimb;
    return !(d > 0);
}

// The search keeps the first polygon at the least distance, in an order of tiles and polygons
// that does not depend on the box, and the polygons a point stands on are at distance zero and
// meet every box around it. So a narrow box that finds such a polygon has found the one the full
// box would, without measuring the distance to every polygon in reach; otherwise the full box is
// searched.
Snapped snap(const NavMesh::Impl& impl, Vec3 point, Float3 halfExtents) {
    Snapped result;
    const Float3 centre(point);
    Float3 nearest(point);
    const Float3 narrow(std::min(halfExtents.v[0], kNarrowReach), halfExtents.v[1],
                        std::min(halfExtents.v[2], kNarrowReach));
    bool overPolygon = false;
    impl.query->findNearestPoly(centre, narrow, &impl.filter, &result.ref, nearest, &overPolygon);
    if (!result.ref || !standsOn(impl, result.ref, centre, nearest, overPolygon)) {
        result.ref = 0;
        nearest = centre;
        impl.query->findNearestPoly(centre, halfExtents, &impl.filter, &result.ref, nearest);
    }
    if (result.ref) result.position = toVec3(nearest);
    return result;
}

Float3 endpointReach() {
    return {NavMesh::kSnapHorizontalReach, NavMesh::kSnapVerticalReach,
            NavMesh::kSnapHorizontalReach};
}

}  // namespace

// The engine:: prefix is needed, as plain snap would find this member. On failure polygon becomes
// 0 and snapped is left as it was.
bool NavMesh::Impl::snap(Vec3 point, dtPolyRef& polygon, Vec3& snapped) const {
    const Snapped found = engine::snap(*this, point, endpointReach());
    polygon = found.ref;
    if (found.ref) snapped = found.position;
    return found.ref != 0;
}

NavPoint NavMesh::findNearest(Vec3 point, float searchRadius) const {
    // The negated test also rejects NaN. A radius of 0 is allowed.
    if (!(searchRadius >= 0.0f) || !std::isfinite(searchRadius)) return {};
    Snapped found = snap(*impl_, point, Float3(searchRadius, searchRadius, searchRadius));
    // The box search reaches into its corners; only the sphere counts.
    if (!found.ref || distance(found.position, point) > searchRadius) return {};
    return {NavStatus::Found, found.position};
}

// Snaps both ends, finds the chain of polygons between them, then pulls it straight into corners.
// An end off the mesh gives an empty result.
NavPath NavMesh::findPath(Vec3 from, Vec3 to) const {
    const Impl& impl = *impl_;
    Snapped start = snap(impl, from, endpointReach());
    Snapped end = snap(impl, to, endpointReach());
    if (!start.ref || !end.ref) return {};

    dtPolyRef polygons[kMaxPathPolygons];
    int polygonCount = 0;
    dtStatus status =
        impl.query->findPath(start.ref, end.ref, Float3(start.position), Float3(end.position),
                             &impl.filter, polygons, &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) return {};

    NavPath path;
    path.status = NavStatus::Found;
    Float3 endPoint(end.position);
    // Detour returns the way to the closest polygon it reached when the goal is cut off, and a
    // chain that overflows the buffer also ends early. Either way the last polygon is not the
    // goal's.
    if (polygons[polygonCount - 1] != end.ref || dtStatusDetail(status, DT_PARTIAL_RESULT)) {
        path.status = NavStatus::Partial;
        Float3 closest(end.position);
        impl.query->closestPointOnPoly(polygons[polygonCount - 1], Float3(end.position), closest,
                                       nullptr);
        // The straightened path has to end on the last polygon of the chain, so the goal is moved
        // to its nearest point there.
        endPoint = closest;
    }

    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    status = impl.query->findStraightPath(Float3(start.position), endPoint, polygons, polygonCount,
                                          corners, nullptr, nullptr, &cornerCount, kMaxCorners, 0);
    if (dtStatusFailed(status) || cornerCount == 0) return {};
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(toVec3(&corners[i * 3]));
    return path;
}

NavPoint NavMesh::randomPointAround(Vec3 center, float radius,
                                    const std::function<float()>& random01) const {
    const Impl& impl = *impl_;
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
    // Only spots straight below or above the drawn point count, so the draw stays uniform over
    // the walkable part of the disc instead of piling up along edges.
    const float columnHalfWidth = impl.settings.cellSize * 0.5f;
    // Leaves room for slopes: radius 10 and agent height 2 search 12 up and 12 down.
    const float reachUpDown = radius + impl.settings.agentHeight;
    const Float3 reach(columnHalfWidth, reachUpDown, columnHalfWidth);
    // Stay on the centre's island so the point can be walked to; anywhere if it has none.
    const Snapped centre = snap(impl, center, endpointReach());
    const int island = centre.ref ? impl.islandOf(centre.ref) : -1;
    for (int attempt = 0; attempt < kRandomAttempts; ++attempt) {
        float angle = clamp01(random01()) * 2.0f * kPi;
        // The square root evens out the density by area: a draw of 0.25 at radius 10 gives 5, and
        // the inner half of the radius holds a quarter of the disc.
        float along = radius * std::sqrt(clamp01(random01()));
        Vec3 candidate{center.x + along * std::cos(angle), center.y,
                       center.z + along * std::sin(angle)};
        dtPolyRef ref = 0;
        Float3 nearest(candidate);
        bool overPolygon = false;
        impl.query->findNearestPoly(Float3(candidate), reach, &impl.filter, &ref, nearest,
                                    &overPolygon);
        // A polygon that merely touches the thin column does not count; the point must lie over
        // it.
        if (!ref || !overPolygon) continue;
        if (island >= 0 && impl.islandOf(ref) != island) continue;
        Vec3 found = toVec3(nearest);
        // Height is left out, so a spot up a hillside still counts as within the radius.
        if (horizontalDistance(found, center) <= radius) return {NavStatus::Found, found};
    }
    return {};
}

}  // namespace engine
