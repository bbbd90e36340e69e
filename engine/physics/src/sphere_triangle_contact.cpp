/*
 * Finds where a sphere meets a triangle. Both sphere tests take the triangle's closest point to
 * the centre: one builds a full contact from it, the other just compares squared distances. The
 * closest-point search also reports whether it landed inside the face, which decides how the
 * contact's distance is signed.
 */
#include "sphere_triangle_contact.h"

namespace engine {

btVector3 closestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                 const btVector3& c, bool& onFace) {
    onFace = false;
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    // Projects p onto the edge from a to b. With a at the origin, b = (4, 0, 0), c = (0, 0, 4) and
    // p = (1, 0, -2), d1 is 4 and d3 is -12, so the result is a quarter of the way along: (1, 0,
    // 0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    onFace = true;
    const btScalar denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

bool sphereTriangleContact(const btVector3& centre, btScalar radius, const btVector3 (&triangle)[3],
                           const btVector3& up, btScalar maxDistance, SphereTriangleContact& out) {
    btVector3 faceNormal = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
    // A sliver has no usable normal to normalise, so it yields no contact.
    if (faceNormal.length2() < SIMD_EPSILON * SIMD_EPSILON) return false;
    faceNormal.normalize();
    if (faceNormal.dot(up) < 0) faceNormal = -faceNormal;
    const btScalar level = faceNormal.dot(centre - triangle[0]);
    if (level - radius > maxDistance || level + radius < -maxDistance) return false;

    bool onFace = false;
    const btVector3 closest =
        closestPointOnTriangle(centre, triangle[0], triangle[1], triangle[2], onFace);
    if (onFace) {
        out.normal = faceNormal;
        out.pointOnTriangle = closest;
        // The level is signed, so a centre 0.2 below the face with radius 0.5 gives -0.7, where
        // the plain length would give -0.3.
        out.distance = level - radius;
        return out.distance <= maxDistance;
    }
    const btVector3 away = centre - closest;
    const btScalar length2 = away.length2();
    if (length2 > (radius + maxDistance) * (radius + maxDistance)) return false;
    const btScalar length = btSqrt(length2);
    // A centre lying on an edge or corner leaves no direction to normalise, so the face normal
    // stands in.
    out.normal = length > SIMD_EPSILON ? away / length : faceNormal;
    out.pointOnTriangle = closest;
    out.distance = length - radius;
    return true;
}

bool sphereReachesTriangle(const btVector3& centre, btScalar radius,
                           const btVector3 (&triangle)[3]) {
    bool onFace = false;
    const btVector3 closest =
        closestPointOnTriangle(centre, triangle[0], triangle[1], triangle[2], onFace);
    return (centre - closest).length2() <= radius * radius;
}

}  // namespace engine
