// FNV-1a over the exact bytes of the input: any change to geometry or settings gives a new key.
#include "engine/navigation/nav_mesh.h"
#include "nav_hash.h"

namespace engine {
namespace {

// Bumped whenever the build pipeline changes what it makes from the same input.
constexpr std::uint64_t kBuildRevision = 1;

}  // namespace

std::uint64_t NavMesh::inputHash(std::span<const Vec3> vertices, std::span<const int> indices,
                                 const NavBuildSettings& s) {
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
    return h.value();
}

}  // namespace engine
