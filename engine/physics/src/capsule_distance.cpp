/*
 * Each function finds the closest pair of points and returns it with its distance, keeping no
 * state between calls. segmentBox cuts the segment at the box's face planes and solves each piece,
 * while segmentSegment solves for a position on both segments and corrects those that run off an
 * end. segmentTriangle looks for a crossing of the face first, then falls back on the segment's
 * ends against the triangle and on segmentSegment against its edges.
 */
#include "capsule_distance.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sphere_triangle_contact.h"

namespace engine {

namespace {

btVector3 clampToBox(const btVector3& p, const btVector3& half) {
    return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
            std::clamp(p.z(), -half.z(), half.z())};
}

}  // namespace

SegmentProximity segmentBox(const btVector3& a, const btVector3& b, const btVector3& half) {
    // The squared distance along the segment is a sum of squares of the coordinates outside the
    // box: quadratic between the points where a coordinate crosses a face plane, and convex
    // overall. Each piece is minimised exactly; the least of them is the answer.
    const btVector3 d = b - a;
    // Room for both ends and two face crossings on each of three axes.
    btScalar cuts[8];
    int count = 0;
    cuts[count++] = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) <= SIMD_EPSILON) continue;
        for (const btScalar face : {-half[axis], half[axis]}) {
            const btScalar t = (face - a[axis]) / d[axis];
            if (t > 0 && t < 1) cuts[count++] = t;
        }
    }
    cuts[count++] = 1;
    for (int i = 1; i < count; ++i)  // at most eight: put in order by insertion
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j)
            std::swap(cuts[j], cuts[j - 1]);
    SegmentProximity best;
    best.distance = BT_LARGE_FLOAT;
    for (int i = 0; i + 1 < count; ++i) {
        const btScalar lo = cuts[i], hi = cuts[i + 1];
        // No coordinate changes side within a piece, so its middle tells which are outside
        // throughout.
        const btVector3 middle = a + d * ((lo + hi) / 2);
        btScalar along = 0, across = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar face = middle[axis] > half[axis]    ? half[axis]
                                  : middle[axis] < -half[axis] ? -half[axis]
                                                               : middle[axis];
            if (face == middle[axis]) continue;
            along += (a[axis] - face) * d[axis];
            across += d[axis] * d[axis];
        }
        // The sum's derivative is zero at -along / across. With half extents of 1 and a segment
        // from x = -2 to 2 along the axis, the first piece is 0 to 0.25, along is -4 and across
        // 16, giving t = 0.25, right on the face. If across vanishes the distance is constant and
        // lo will do.
        const btScalar t = across > SIMD_EPSILON ? std::clamp(-along / across, lo, hi) : lo;
        const btVector3 p = a + d * t;
        const btVector3 q = clampToBox(p, half);
        const btScalar distance = (p - q).length();
        if (distance < best.distance) best = {distance, p, q};
        // Nothing beats zero, and stopping here reports the first point from a that reaches the
        // box.
        if (distance <= SIMD_EPSILON) break;
    }
    return best;
}

SegmentProximity segmentSegment(const btVector3& a, const btVector3& b, const btVector3& c,
                                const btVector3& d) {
    const btVector3 d1 = b - a, d2 = d - c, r = a - c;
    const btScalar e = d1.length2(), f = d2.length2(), g = d2.dot(r);
    btScalar s = 0, t = 0;
    if (e <= SIMD_EPSILON && f <= SIMD_EPSILON) {
        s = t = 0;
    } else if (e <= SIMD_EPSILON) {
        t = std::clamp(g / f, btScalar(0), btScalar(1));
    } else {
        const btScalar h = d1.dot(r);
        if (f <= SIMD_EPSILON) {
            s = std::clamp(-h / e, btScalar(0), btScalar(1));
        } else {
            const btScalar k = d1.dot(d2), denominator = e * f - k * k;
            // Nearly parallel segments have no single best s, so the start is taken and t follows
            // from it.
            s = denominator > SIMD_EPSILON
                    ? std::clamp((k * g - h * f) / denominator, btScalar(0), btScalar(1))
                    : 0;
            t = (k * s + g) / f;
            // If t runs off c..d it is pinned to that end and s solved again for it. For
            // (0,0,0)..(4,0,0) against (3,1,0)..(3,5,0), t is -0.25, so it becomes 0 and s is 12 /
            // 16 = 0.75.
            if (t < 0) {
                t = 0;
                s = std::clamp(-h / e, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((k - h) / e, btScalar(0), btScalar(1));
            }
        }
    }
    const btVector3 p = a + d1 * s, q = c + d2 * t;
    return {(p - q).length(), p, q};
}

SegmentProximity segmentTriangle(const btVector3& a, const btVector3& b,
                                 const btVector3 (&triangle)[3]) {
    const btVector3& t0 = triangle[0];
    const btVector3& t1 = triangle[1];
    const btVector3& t2 = triangle[2];
    // Crossing the face: the segment reaches the triangle itself.
    const btVector3 normal = (t1 - t0).cross(t2 - t0);
    const btScalar da = normal.dot(a - t0), db = normal.dot(b - t0);
    if ((da <= 0 && db >= 0) || (da >= 0 && db <= 0)) {
        // The normal's length cancels in the ratio: da = 3 and db = -1 put p three quarters along.
        // Equal values here are both zero, as for a segment lying in the plane, and the tests
        // below take over.
        if (da != db) {
            const btVector3 p = a + (b - a) * (da / (da - db));
            bool onFace = false;
            const btVector3 q = closestPointOnTriangle(p, t0, t1, t2, onFace);
            if (onFace || (p - q).length2() < SIMD_EPSILON) return {0, p, q};
        }
    }
    SegmentProximity best;
    best.distance = BT_LARGE_FLOAT;
    auto consider = [&](const SegmentProximity& candidate) {
        // Ties keep the earlier candidate, so an end of the segment wins over an equally near
        // point between.
        if (candidate.distance < best.distance) best = candidate;
    };
    bool onFace = false;
    const btVector3 qa = closestPointOnTriangle(a, t0, t1, t2, onFace);
    consider({(a - qa).length(), a, qa});
    const btVector3 qb = closestPointOnTriangle(b, t0, t1, t2, onFace);
    consider({(b - qb).length(), b, qb});
    consider(segmentSegment(a, b, t0, t1));
    consider(segmentSegment(a, b, t1, t2));
    consider(segmentSegment(a, b, t2, t0));
    return best;
}

}  // namespace engine
