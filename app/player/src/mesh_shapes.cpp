/*
 * Generates indexed triangle meshes for the basic shapes and for height grids, then turns indexed
 * meshes into flat-shaded ones. Triangles run counter-clockwise seen from outside, and flatten
 * derives its normals from that order, so a reversed quad would be lit from the wrong side. The
 * round shapes share one path: a profile of radius and height is swept about y by revolve. That
 * step may emit zero-area triangles, which flatten removes.
 */
#include "player/mesh_shapes.h"

#include <cassert>
#include <cmath>

namespace player {
namespace {

using engine::kPi;

// Splits a quad along a-c. The corners must be given counter-clockwise as seen from the front.
void addQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Unit cube centred on the origin, with four corners of its own per face.
MeshData makeBox() {
    MeshData mesh;
    // Each face: outward normal n, with u x v = n so the corners run counter-clockwise.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        Vec3 n = f[0], u = f[1], v = f[2];
        auto base = static_cast<std::uint32_t>(mesh.positions.size());
        for (auto [su, sv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
            // For the +x face, su = sv = -1 gives (1, -1, 1) * 0.5 = (0.5, -0.5, 0.5).
            mesh.positions.push_back((n + u * float(su) + v * float(sv)) * 0.5f);
        }
        addQuad(mesh, base, base + 1, base + 2, base + 3);
    }
    return mesh;
}

// Surface of revolution about y from a profile of (radius, y) points, bottom to top. Points with
// radius 0 become poles.
MeshData revolve(const std::vector<std::pair<float, float>>& profile, int segments) {
    MeshData mesh;
    for (auto [radius, y] : profile) {
        // The first column is repeated at the end of each ring, so b = a + 1 needs no wrap-around.
        // That is why a ring holds segments + 1 points.
        for (int s = 0; s <= segments; ++s) {
            float angle = 2.0f * kPi * float(s) / float(segments);
            mesh.positions.push_back({radius * std::sin(angle), y, radius * std::cos(angle)});
        }
    }
    auto ring = static_cast<std::uint32_t>(segments + 1);
    // Written as p + 1 < size, since size - 1 would wrap round for an empty profile.
    for (std::uint32_t p = 0; p + 1 < profile.size(); ++p) {
        for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
            std::uint32_t a = p * ring + s, b = a + 1, c = a + ring + 1, d = a + ring;
            addQuad(mesh, a, b, c, d);  // degenerate halves at poles are dropped by flatten
        }
    }
    return mesh;
}

// Two quarter circles whose centres lie halfStraight above and below the origin. The equator
// appears twice: that pair forms the straight wall, or a band of no height when halfStraight is 0,
// as for the sphere. The arc count must be positive.
std::vector<std::pair<float, float>> capsuleProfile(float radius, float halfStraight, int arc) {
    std::vector<std::pair<float, float>> profile;
    for (int i = 0; i <= arc; ++i) {  // bottom cap, pole to equator
        float a = -kPi / 2 + (kPi / 2) * float(i) / float(arc);
        profile.push_back({radius * std::cos(a), -halfStraight + radius * std::sin(a)});
    }
    for (int i = 0; i <= arc; ++i) {  // top cap, equator to pole
        float a = (kPi / 2) * float(i) / float(arc);
        profile.push_back({radius * std::cos(a), halfStraight + radius * std::sin(a)});
    }
    return profile;
}

MeshData makePlane() {
    MeshData mesh;
    mesh.positions = {{-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}};
    addQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

}  // namespace

MeshData makePrimitive(Primitive kind) {
    switch (kind) {
        case Primitive::Box:
            return makeBox();
        case Primitive::Sphere:
            return revolve(capsuleProfile(0.5f, 0.0f, 6), 16);
        case Primitive::Capsule:
            // Radius 0.5 plus a half wall of 0.5 makes it span y = -1 to 1, the same height as the
            // cylinder.
            return revolve(capsuleProfile(0.5f, 0.5f, 5), 16);
        case Primitive::Cylinder:
            // The first and last points lie on the axis, so the sweep also closes the flat ends.
            return revolve({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 20);
        case Primitive::Plane:
            return makePlane();
        case Primitive::Cone:
            return revolve({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, 20);
    }
    // Reached when kind holds a value outside the enum; with asserts disabled the caller gets an
    // empty mesh.
    assert(false && "unknown primitive");
    return {};
}

// Heights are stored row by row, one per grid corner: 4 columns and 2 rows need 5 * 3 = 15 values.
// The grid is centred on the origin in x and z; 4 columns at spacing 2 run from -4 to 4.
MeshData makeHeightGrid(int columns, int rows, float spacing, const std::vector<float>& heights) {
    assert(columns > 0 && rows > 0);
    assert(heights.size() == std::size_t(columns + 1) * std::size_t(rows + 1));
    MeshData mesh;
    float x0 = -0.5f * float(columns) * spacing, z0 = -0.5f * float(rows) * spacing;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            mesh.positions.push_back({x0 + float(c) * spacing,
                                      heights[std::size_t(r * (columns + 1) + c)],
                                      z0 + float(r) * spacing});
        }
    }
    auto stride = static_cast<std::uint32_t>(columns + 1);
    for (std::uint32_t r = 0; r < std::uint32_t(rows); ++r) {
        for (std::uint32_t c = 0; c < std::uint32_t(columns); ++c) {
            std::uint32_t a = r * stride + c;  // z grows with r, so wind a, a+stride, ... for +y
            addQuad(mesh, a, a + stride, a + stride + 1, a + 1);
        }
    }
    return mesh;
}

// Gives each triangle its own three vertices with the face normal, since shared vertices could not
// hold different normals. The output may be shorter than the index list, as triangles are skipped
// below and a trailing incomplete one is ignored.
FlatMesh flatten(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices) {
    FlatMesh flat;
    flat.positions.reserve(indices.size());
    flat.normals.reserve(indices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= positions.size() || indices[i + 1] >= positions.size() ||
            indices[i + 2] >= positions.size()) {
            continue;
        }
        Vec3 a = positions[indices[i]], b = positions[indices[i + 1]],
             c = positions[indices[i + 2]];
        Vec3 n = cross(b - a, c - a);
        // The length of n is twice the triangle's area. A tolerance is used because the cosine at
        // a capsule's pole does not round to exactly zero.
        if (n.lengthSquared() < 1e-14f) continue;
        n = n.normalized();
        for (Vec3 p : {a, b, c}) {
            flat.positions.push_back(p);
            flat.normals.push_back(n);
        }
    }
    return flat;
}

}  // namespace player
