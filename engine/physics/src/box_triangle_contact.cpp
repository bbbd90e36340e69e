#include "box_triangle_contact.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace engine {

namespace {

// An edge axis must beat the best face axis by this much to be used: faces give steadier
// contact patches, and near ties between them are common on flat ground.
constexpr btScalar kEdgeBias = 0.002f;
// The triangle's own face is preferred over a box face when they nearly tie, for the same reason.
constexpr btScalar kBoxFaceBias = 0.001f;
constexpr int kMaxPolygon = 12;

struct Polygon {
    btVector3 points[kMaxPolygon];
    int count = 0;
};

// Keeps the part of the polygon where dot(normal, p) <= offset.
void clip(const Polygon& in, const btVector3& normal, btScalar offset, Polygon& out) {
    out.count = 0;
    if (in.count == 0) return;
    btVector3 previous = in.points[in.count - 1];
    btScalar previousSide = normal.dot(previous) - offset;
    for (int i = 0; i < in.count && out.count < kMaxPolygon - 1; ++i) {
        const btVector3& current = in.points[i];
        const btScalar side = normal.dot(current) - offset;
        if ((side <= 0) != (previousSide <= 0)) {
            const btScalar t = previousSide / (previousSide - side);
            out.points[out.count++] = previous + (current - previous) * t;
        }
        if (side <= 0) out.points[out.count++] = current;
        previous = current;
        previousSide = side;
    }
}

btVector3 closestOnSegmentToSegment(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                                    const btVector3& q1) {
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    const btScalar c = d1.dot(r), b = d1.dot(d2);
    const btScalar denominator = a * e - b * b;
    btScalar s = denominator > SIMD_EPSILON * a * e ? (b * f - c * e) / denominator : 0;
    s = btClamped(s, btScalar(0), btScalar(1));
    btScalar t = e > SIMD_EPSILON ? (b * s + f) / e : 0;
    if (t < 0 || t > 1) {
        t = btClamped(t, btScalar(0), btScalar(1));
        s = a > SIMD_EPSILON ? btClamped((t * b - c) / a, btScalar(0), btScalar(1)) : 0;
    }
    return p0 + d1 * s;
}

enum class AxisKind { TriangleFace, BoxFace, Edge };

struct Axis {
    AxisKind kind = AxisKind::TriangleFace;
    btVector3 direction;  // from the triangle towards the box
    btScalar separation = -BT_LARGE_FLOAT;
    int boxAxis = 0, triangleEdge = 0;
};

// The triangle's edges and outward face normal, and the axis the contact is built on.
struct AxisSearch {
    btVector3 edges[3];
    btVector3 faceNormal;
    Axis best;
};

// Returns false as soon as some axis shows the two further apart than maxDistance.
bool searchAxes(const btVector3& half, const btVector3 (&triangle)[3], const btVector3& up,
                btScalar maxDistance, AxisSearch& found) {
    // The box's own axes first: in its frame they are a plain bounds check.
    for (int k = 0; k < 3; ++k) {
        const btScalar a = triangle[0][k], b = triangle[1][k], c = triangle[2][k];
        const btScalar reach = half[k] + maxDistance;
        if (btMin(a, btMin(b, c)) > reach || btMax(a, btMax(b, c)) < -reach) return false;
    }
    btVector3(&edges)[3] = found.edges;
    edges[0] = triangle[1] - triangle[0];
    edges[1] = triangle[2] - triangle[1];
    edges[2] = triangle[0] - triangle[2];
    btVector3& faceNormal = found.faceNormal;
    faceNormal = edges[0].cross(triangle[2] - triangle[0]);
    if (faceNormal.length2() < SIMD_EPSILON * SIMD_EPSILON) return false;
    faceNormal.normalize();
    if (faceNormal.dot(up) < 0) faceNormal = -faceNormal;
    const btVector3 centroid = (triangle[0] + triangle[1] + triangle[2]) / btScalar(3);

    // Each axis is oriented from the triangle towards the box. The gap along it is the box's
    // lowest projection less the triangle's highest; an axis rejects the pair when the shapes
    // lie more than maxDistance apart along it, on either side.
    auto orientation = [&](const btVector3& axis) {
        const btScalar alongNormal = axis.dot(faceNormal);
        if (std::fabs(alongNormal) > SIMD_EPSILON) return alongNormal > 0 ? 1.0f : -1.0f;
        return axis.dot(centroid) > 0 ? -1.0f : 1.0f;
    };

    Axis& best = found.best;
    {
        const btScalar radius = half.x() * std::fabs(faceNormal.x()) +
                                half.y() * std::fabs(faceNormal.y()) +
                                half.z() * std::fabs(faceNormal.z());
        const btScalar level = faceNormal.dot(triangle[0]);
        const btScalar separation = -radius - level;
        if (separation > maxDistance || level - radius > maxDistance) return false;
        best = {AxisKind::TriangleFace, faceNormal, separation, 0, 0};
    }
    for (int k = 0; k < 3; ++k) {
        btVector3 axis(0, 0, 0);
        axis[k] = orientation(btVector3(k == 0, k == 1, k == 2));
        const btScalar highest = btMax(axis[k] * triangle[0][k],
                                       btMax(axis[k] * triangle[1][k], axis[k] * triangle[2][k]));
        const btScalar separation = -half[k] - highest;
        if (separation > best.separation + kBoxFaceBias)
            best = {AxisKind::BoxFace, axis, separation, k, 0};
    }
    const btScalar bestFace = best.separation;
    Axis bestEdge;
    // Edge against box axis k: the axis is edge x unit(k), so it has no k component; worked
    // unnormalised, with one square root per axis and a division only for a new best.
    for (int e = 0; e < 3; ++e) {
        const btVector3& d = edges[e];
        const btVector3& onEdge = triangle[e];
        const btVector3& opposite = triangle[(e + 2) % 3];
        const btScalar edgeLength2 = d.length2();
        for (int k = 0; k < 3; ++k) {
            const int a = (k + 1) % 3, b = (k + 2) % 3;
            const btScalar length2 = d[a] * d[a] + d[b] * d[b];
            if (length2 < SIMD_EPSILON * edgeLength2) continue;
            const btScalar length = btSqrt(length2);
            auto project = [&](const btVector3& v) { return d[b] * v[a] - d[a] * v[b]; };
            const btScalar alongNormal = project(faceNormal);
            const btScalar sign = std::fabs(alongNormal) > SIMD_EPSILON * length
                                      ? (alongNormal > 0 ? 1.0f : -1.0f)
                                      : (project(centroid) > 0 ? -1.0f : 1.0f);
            const btScalar radius = half[a] * std::fabs(d[b]) + half[b] * std::fabs(d[a]);
            const btScalar p0 = sign * project(onEdge), p1 = sign * project(opposite);
            const btScalar separation = -radius - btMax(p0, p1);
            const btScalar reach = maxDistance * length;
            if (separation > reach || btMin(p0, p1) - radius > reach) return false;
            if (separation > bestEdge.separation * length) {
                const btScalar inverse = 1 / length;
                btVector3 axis(0, 0, 0);
                axis[a] = sign * d[b] * inverse;
                axis[b] = -sign * d[a] * inverse;
                bestEdge = {AxisKind::Edge, axis, separation * inverse, k, e};
            }
        }
    }
    if (bestEdge.separation > bestFace + kEdgeBias) best = bestEdge;
    return true;
}

}  // namespace

bool boxReachesTriangle(const btVector3& half, const btVector3 (&triangle)[3],
                        btScalar maxDistance) {
    AxisSearch found;
    return searchAxes(half, triangle, btVector3(0, 1, 0), maxDistance, found);
}

bool boxTriangleContacts(const btVector3& half, const btVector3 (&triangle)[3], const btVector3& up,
                         btScalar maxDistance, BoxTriangleContacts& out) {
    out.count = 0;
    AxisSearch found;
    if (!searchAxes(half, triangle, up, maxDistance, found)) return false;
    const btVector3(&edges)[3] = found.edges;
    const btVector3& faceNormal = found.faceNormal;
    const Axis& best = found.best;

    out.normal = best.direction;
    auto add = [&](const btVector3& onTriangle, btScalar distance) {
        if (distance > maxDistance || out.count == BoxTriangleContacts::kMaxPoints) return;
        out.pointOnTriangle[out.count] = onTriangle;
        out.distance[out.count] = distance;
        ++out.count;
    };

    switch (best.kind) {
        case AxisKind::TriangleFace: {
            // The box face most against the ground, cut down to the triangle's prism.
            int k = 0;
            for (int i = 1; i < 3; ++i)
                if (std::fabs(faceNormal[i]) > std::fabs(faceNormal[k])) k = i;
            const int u = (k + 1) % 3, v = (k + 2) % 3;
            btVector3 corner(0, 0, 0);
            corner[k] = faceNormal[k] > 0 ? -half[k] : half[k];
            Polygon a, b;
            const btScalar signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& s : signs) {
                corner[u] = s[0] * half[u];
                corner[v] = s[1] * half[v];
                a.points[a.count++] = corner;
            }
            Polygon* in = &a;
            Polygon* result = &b;
            for (int e = 0; e < 3; ++e) {
                btVector3 outward = edges[e].cross(faceNormal);
                if (outward.dot(triangle[(e + 2) % 3] - triangle[e]) > 0) outward = -outward;
                clip(*in, outward, outward.dot(triangle[e]), *result);
                std::swap(in, result);
            }
            for (int i = 0; i < in->count; ++i) {
                const btVector3& p = in->points[i];
                const btScalar distance = faceNormal.dot(p - triangle[0]);
                add(p - faceNormal * distance, distance);
            }
            break;
        }
        case AxisKind::BoxFace: {
            // The triangle cut down to the box face it pushes on.
            const int k = best.boxAxis, u = (k + 1) % 3, v = (k + 2) % 3;
            const btScalar faceLevel = -half[k];
            const btScalar sign = best.direction[k];
            Polygon a, b;
            for (const btVector3& p : triangle)
                a.points[a.count++] = p;
            Polygon* in = &a;
            Polygon* result = &b;
            for (int axis : {u, v}) {
                for (btScalar side : {btScalar(1), btScalar(-1)}) {
                    btVector3 plane(0, 0, 0);
                    plane[axis] = side;
                    clip(*in, plane, half[axis], *result);
                    std::swap(in, result);
                }
            }
            for (int i = 0; i < in->count; ++i) {
                const btVector3& p = in->points[i];
                add(p, faceLevel - sign * p[k]);
            }
            break;
        }
        case AxisKind::Edge: {
            const int k = best.boxAxis;
            btVector3 start, end;
            for (int i = 0; i < 3; ++i) {
                const btScalar towardsGround = best.direction[i] > 0 ? -half[i] : half[i];
                start[i] = end[i] = towardsGround;
            }
            start[k] = -half[k];
            end[k] = half[k];
            const btVector3& e0 = triangle[best.triangleEdge];
            const btVector3& e1 = triangle[(best.triangleEdge + 1) % 3];
            add(closestOnSegmentToSegment(e0, e1, start, end), best.separation);
            break;
        }
    }
    return out.count > 0;
}

}  // namespace engine
