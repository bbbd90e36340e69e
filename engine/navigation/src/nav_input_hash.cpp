// FNV-1a over the exact bytes of the input: any change to geometry or settings gives a new key.
#include "engine/navigation/nav_mesh.h"
#include "nav_hash.h"

namespace engine {
namespace {

// Bumped whenever the build pipeline changes what it makes from the same input.
constexpr std::uint64_t kBuildRevision = 2;

}  // namespace

std::uint64_t NavMesh::inputHash(std::span<const Vec3> vertices, std::span<const int> indices,
                                 const NavBuildSettings& settings) {
    return inputHash(NavGeometry{vertices, indices, {}}, settings);
}

std::uint64_t NavMesh::inputHash(const NavGeometry& geometry, const NavBuildSettings& s) {
    const auto vertices = geometry.vertices;
    const auto indices = geometry.indices;
    Fnv1a h;
    h.number(static_cast<std::int64_t>(kBuildRevision));
    for (float v : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb,
                    s.agentMaxSlope, s.edgeMaxLength, s.edgeMaxError})
        h.number(v);
    for (int v : {s.regionMinSize, s.regionMergeSize, s.tileSizeCells})
        h.number(static_cast<std::int64_t>(v));
    h.number(static_cast<std::int64_t>(vertices.size()));
    for (Vec3 v : vertices) {
        h.number(v.x);
        h.number(v.y);
        h.number(v.z);
    }
    h.number(static_cast<std::int64_t>(indices.size()));
    for (int i : indices)
        h.number(static_cast<std::int64_t>(i));
    h.number(static_cast<std::int64_t>(geometry.solids.size()));
    for (const NavSolidBox& solid : geometry.solids)
        for (float v : {solid.center.x, solid.center.y, solid.center.z, solid.halfExtents.x,
                        solid.halfExtents.y, solid.halfExtents.z, solid.yawDegrees})
            h.number(v);
    return h.value();
}

}  // namespace engine
