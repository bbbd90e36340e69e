#include "capsule_distance.h"

#include <algorithm>
#include <cmath>

#include "sphere_triangle_contact.h"

namespace engine {

namespace {

btVector3 clampToBox(const btVector3& p, const btVector3& half) {
    return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
            std::clamp(p.z(), -half.z(), half.z())};
}

// Slope of the squared distance to the box along the segment at parameter t.
btScalar slopeToBox(const btVector3& a, const btVector3& d, btScalar t, const btVector3& half) {
    const btVector3 p = a + d * t;
    return (p - clampToBox(p, half)).dot(d);
}

}  // namespace

SegmentProximity segmentBox(const btVector3& a, const btVector3& b, const btVector3& half) {
    // The squared distance is convex along the segment: its minimum is where the slope turns,
    // found by halving, which is exact to well under a millimetre for any size we meet.
    const btVector3 d = b - a;
    btScalar t = 0;
    if (d.length2() > SIMD_EPSILON) {
        if (slopeToBox(a, d, 0, half) >= 0) {
            t = 0;
        } else if (slopeToBox(a, d, 1, half) <= 0) {
            t = 1;
        } else {
            btScalar lo = 0, hi = 1;
            for (int i = 0; i < 24; ++i) {
                const btScalar mid = (lo + hi) / 2;
                (slopeToBox(a, d, mid, half) < 0 ? lo : hi) = mid;
            }
            t = (lo + hi) / 2;
        }
    }
    const btVector3 p = a + d * t;
    const btVector3 q = clampToBox(p, half);
    return {(p - q).length(), p, q};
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
            s = denominator > SIMD_EPSILON
                    ? std::clamp((k * g - h * f) / denominator, btScalar(0), btScalar(1))
                    : 0;
            t = (k * s + g) / f;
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
