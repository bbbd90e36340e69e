#include "nav_input.h"

#include <fmt/format.h>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Status checkSettings(const NavBuildSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!positive(s.cellSize))
        return Status::failure(fmt::format("cell size must be above 0 (is {})", s.cellSize));
    if (!positive(s.cellHeight))
        return Status::failure(fmt::format("cell height must be above 0 (is {})", s.cellHeight));
    if (!positive(s.agentHeight))
        return Status::failure(fmt::format("agent height must be above 0 (is {})", s.agentHeight));
    if (!std::isfinite(s.agentRadius) || s.agentRadius < 0.0f)
        return Status::failure(
            fmt::format("agent radius must not be negative (is {})", s.agentRadius));
    if (!std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0.0f)
        return Status::failure(
            fmt::format("agent climb must not be negative (is {})", s.agentMaxClimb));
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f))
        return Status::failure(
            fmt::format("agent slope must be from 0 to below 90 degrees (is {})", s.agentMaxSlope));
    if (s.regionMinSize < 0 || s.regionMergeSize < 0)
        return Status::failure(fmt::format("region sizes must not be negative (are {} and {})",
                                           s.regionMinSize, s.regionMergeSize));
    if (!std::isfinite(s.edgeMaxLength) || s.edgeMaxLength < 0.0f || !positive(s.edgeMaxError))
        return Status::failure(
            fmt::format("edge length must not be negative and edge error must be above 0 "
                        "(are {} and {})",
                        s.edgeMaxLength, s.edgeMaxError));
    if (s.tileSizeCells < 16 || s.tileSizeCells > 1024)
        return Status::failure(
            fmt::format("tile size must be 16 to 1024 cells (is {})", s.tileSizeCells));
    return Status::success();
}

}  // namespace

Status checkNavInput(const NavGeometry& geometry, const NavBuildSettings& settings) {
    const auto vertices = geometry.vertices;
    const auto indices = geometry.indices;
    if (Status s = checkSettings(settings); !s) return s;
    for (std::size_t i = 0; i < geometry.solids.size(); ++i) {
        const NavSolidBox& solid = geometry.solids[i];
        Vec3 h = solid.halfExtents;
        if (!finite(solid.center) || !finite(h) || !std::isfinite(solid.yawDegrees) || h.x < 0 ||
            h.y < 0 || h.z < 0)
            return Status::failure(
                fmt::format("solid {} needs a finite centre and turn and half sizes of 0 or "
                            "more",
                            i));
    }
    if (indices.empty()) return Status::failure("nothing walkable: the geometry has no triangles");
    if (indices.size() % 3 != 0)
        return Status::failure(
            fmt::format("index count {} is not a whole number of triangles", indices.size()));
    for (std::size_t i = 0; i < indices.size(); ++i) {
        int index = indices[i];
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
            return Status::failure(fmt::format("index {} at position {} is outside the {} vertices",
                                               index, i, vertices.size()));
        if (!finite(vertices[index]))
            return Status::failure(fmt::format("vertex {} is not a finite point", index));
    }
    return Status::success();
}

Bounds3 triangleBounds(std::span<const Vec3> vertices, std::span<const int> indices) {
    constexpr float kBig = std::numeric_limits<float>::max();
    // Starts inside out so the first vertex sets both ends. An empty index list would return it
    // that way, which findInputProblem rules out for a build.
    Bounds3 b{{kBig, kBig, kBig}, {-kBig, -kBig, -kBig}};
    for (int index : indices) {
        Vec3 v = vertices[index];
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
    }
    return b;
}

// The yaw turns the corners about the box's centre. With yaw 0, centre (5, 1, 5) and half sizes
// (2, 1, 3) the corners are (3, 0, 2), (7, 0, 2), (7, 0, 8) and (3, 0, 8).
std::array<Vec3, 4> solidFootprint(const NavSolidBox& solid) {
    const Quat turn = Quat::angleAxis(solid.yawDegrees, Vec3::up());
    const Vec3 h = solid.halfExtents;
    const Vec3 bottom = solid.center - Vec3{0, h.y, 0};
    return {bottom + turn * Vec3{-h.x, 0, -h.z}, bottom + turn * Vec3{h.x, 0, -h.z},
            bottom + turn * Vec3{h.x, 0, h.z}, bottom + turn * Vec3{-h.x, 0, h.z}};
}

}  // namespace engine
