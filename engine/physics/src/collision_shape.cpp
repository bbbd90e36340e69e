#include "collision_shape.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "bullet_convert.h"

namespace engine {

namespace {

// Both tests are needed: infinity passes v > 0, while zero and negative values pass isfinite.
bool positiveFinite(float v) {
    return std::isfinite(v) && v > 0;
}

Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// A hull's margin lies outside its points, so it is kept thin to keep the hull true to size.
float hullMargin(float thinnest) {
    // A tenth of the thinnest extent within fixed limits: 0.05 gives 0.005, 2 gives 0.01, and 0
    // still gives 0.001.
    return std::clamp(0.1f * thinnest, 0.001f, 0.01f);
}

}  // namespace

Status checkShape(const Shape& shape, Vec3 scale) {
    if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || !std::isfinite(scale.z) ||
        scale.x == 0 || scale.y == 0 || scale.z == 0)
        return Status::failure(fmt::format("scale ({}, {}, {}) must be finite and non-zero",
                                           scale.x, scale.y, scale.z));
    switch (shape.kind) {
        case ShapeKind::Box:
            if (!positiveFinite(shape.halfExtents.x) || !positiveFinite(shape.halfExtents.y) ||
                !positiveFinite(shape.halfExtents.z))
                return Status::failure(fmt::format("box half extents ({}, {}, {}) must be positive",
                                                   shape.halfExtents.x, shape.halfExtents.y,
                                                   shape.halfExtents.z));
            return {};
        case ShapeKind::Sphere:
            if (!positiveFinite(shape.radius))
                return Status::failure(
                    fmt::format("sphere radius {} must be positive", shape.radius));
            return {};
        case ShapeKind::Capsule:
        case ShapeKind::Cylinder:
            if (!positiveFinite(shape.radius) || !positiveFinite(shape.height))
                return Status::failure(
                    fmt::format("{} radius {} and height {} must be positive",
                                shape.kind == ShapeKind::Capsule ? "capsule" : "cylinder",
                                shape.radius, shape.height));
            return {};
        case ShapeKind::Mesh: {
            if (shape.indices.empty() || shape.indices.size() % 3 != 0)
                return Status::failure(fmt::format(
                    "mesh has {} indices, need a non-zero multiple of 3", shape.indices.size()));
            const int count = int(shape.vertices.size());
            for (std::size_t i = 0; i < shape.indices.size(); ++i)
                if (shape.indices[i] < 0 || shape.indices[i] >= count)
                    return Status::failure(
                        fmt::format("mesh index {} at position {} is outside the {} vertices",
                                    shape.indices[i], i, count));
            for (std::size_t i = 0; i < shape.vertices.size(); ++i) {
                Vec3 v = shape.vertices[i];
                if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
                    return Status::failure(fmt::format("mesh vertex {} is not finite", i));
            }
            return {};
        }
        case ShapeKind::Terrain:
            if (!shape.terrain) return Status::failure("terrain shape has no terrain");
            return {};
    }
    return Status::failure("unknown shape kind");
}

std::unique_ptr<CollisionShape> buildCollisionShape(const Shape& shape, Vec3 scale, bool movable) {
    auto out = std::make_unique<CollisionShape>();
    // Radii and extents must stay positive, and a box, sphere, capsule or cylinder looks the same
    // when mirrored, so these can drop the sign.
    const Vec3 s = absolute(scale);
    switch (shape.kind) {
        case ShapeKind::Box: {
            const Vec3 half = engine::scale(shape.halfExtents, s);
            // Bullet shrinks the margin of thin boxes itself, keeping the outer size exact.
            out->shape = std::make_unique<btBoxShape>(toBt(half));
            out->thinnest = 2 * std::min({half.x, half.y, half.z});
            break;
        }
        case ShapeKind::Sphere: {
            // A sphere cannot stretch unevenly, so the largest factor wins: radius 1 at scale (1,
            // 2, 3) becomes 3.
            const float r = shape.radius * std::max({s.x, s.y, s.z});
            out->shape = std::make_unique<btSphereShape>(r);
            out->thinnest = 2 * r;
            break;
        }
        case ShapeKind::Capsule: {
            const float r = shape.radius * std::max(s.x, s.z);
            // Height includes the caps, but btCapsuleShape wants only the straight part between
            // them. Radius 0.5 and height 2 leave a straight part of 1. At scale (3, 1, 1) the
            // radius is 1.5, so the total is raised from 2 to 3 and the straight part is 0 instead
            // of negative.
            const float total = std::max(shape.height * s.y, 2 * r);
            out->shape = std::make_unique<btCapsuleShape>(r, total - 2 * r);
            out->thinnest = 2 * r;
            break;
        }
        case ShapeKind::Cylinder: {
            const float r = shape.radius * std::max(s.x, s.z);
            const float half = shape.height * s.y / 2;
            out->shape = std::make_unique<btCylinderShape>(btVector3(r, half, r));
            out->thinnest = 2 * std::min(r, half);
            break;
        }
        case ShapeKind::Mesh: {
            out->meshVertices.reserve(shape.vertices.size() * 3);
            Vec3 lo = shape.vertices.front(), hi = lo;
            for (Vec3 v : shape.vertices) {
                Vec3 p = engine::scale(v, scale);
                out->meshVertices.insert(out->meshVertices.end(), {p.x, p.y, p.z});
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
            out->thinnest = std::min({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
            if (movable) {
                auto hull = std::make_unique<btConvexHullShape>(out->meshVertices.data(),
                                                                int(shape.vertices.size()),
                                                                int(3 * sizeof(btScalar)));
                hull->setMargin(hullMargin(out->thinnest));
                out->shape = std::move(hull);
                // The hull has copied its points, so the array can go.
                out->meshVertices.clear();
                break;
            }
            // Bullet keeps pointers to the index and vertex arrays, not copies, so both live in
            // the result and must not be resized while the shape exists.
            out->meshIndices = shape.indices;
            out->meshArray = std::make_unique<btTriangleIndexVertexArray>(
                int(out->meshIndices.size() / 3), out->meshIndices.data(), int(3 * sizeof(int)),
                int(shape.vertices.size()), out->meshVertices.data(), int(3 * sizeof(btScalar)));
            out->shape = std::make_unique<btBvhTriangleMeshShape>(out->meshArray.get(), true);
            break;
        }
        case ShapeKind::Terrain: {
            out->terrain = shape.terrain;
            const Terrain& t = *out->terrain;
            const float lo = t.minSample(), hi = t.maxSample();
            auto field = std::make_unique<btHeightfieldTerrainShape>(
                t.resolution(), t.resolution(), t.heights().data(), lo, hi, 1, false);
            field->setLocalScaling(btVector3(t.spacingX() * s.x, s.y, t.spacingZ() * s.z));
            field->buildAccelerator();
            // This has to follow setLocalScaling, whose result it reads. The last argument is the
            // middle height that Bullet centres the samples on: with samples from 2 to 6 it is 4,
            // so a sample of 6 sits at 2 before scaling.
            out->ground = std::make_unique<GroundGrid>(t.heights().data(), t.resolution(),
                                                       field->getLocalScaling(), (lo + hi) / 2);
            field->setUserPointer(out->ground.get());
            // Bullet centres the grid on its bounding box; ours starts at the origin corner.
            out->shapeOrigin = {t.origin().x + t.sizeX() / 2, t.origin().y + (lo + hi) / 2,
                                t.origin().z + t.sizeZ() / 2};
            out->thinnest = std::min(t.spacingX(), t.spacingZ());
            out->shape = std::move(field);
            break;
        }
    }
    return out;
}

}  // namespace engine
