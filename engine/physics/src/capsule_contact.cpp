/*
 * Each test probes the capsule's core in turn: the two cap centres first, then the core's nearest
 * point from segmentTriangle or segmentBox if it is not at either end. All contacts pass through
 * add, which merges those that meet the other shape at the same point. The distance stored is the
 * core's distance less the radius. A cap centre over the triangle's face or inside the box takes
 * its normal from a face, since its offset could point the wrong way or vanish.
 */
#include "capsule_contact.h"

#include <algorithm>
#include <cmath>

#include "capsule_distance.h"
#include "sphere_triangle_contact.h"

namespace engine {

namespace {

// Squared distance under which two contact points count as one.
constexpr btScalar kSamePoint = 1e-6f;

// A repeated point keeps its first position but takes the normal and distance of the deeper hit,
// so two cap centres nearest the same corner give one contact.
void add(CapsuleContacts& out, const btVector3& normal, const btVector3& onOther,
         btScalar distance) {
    for (int i = 0; i < out.count; ++i)
        if ((out.pointOnOther[i] - onOther).length2() < kSamePoint) {
            if (distance < out.distance[i]) {
                out.normal[i] = normal;
                out.distance[i] = distance;
            }
            return;
        }
    if (out.count == CapsuleContacts::kMaxPoints) return;
    out.normal[out.count] = normal;
    out.pointOnOther[out.count] = onOther;
    out.distance[out.count] = distance;
    ++out.count;
}

// Returns p unchanged when it lies in or on the box, which capsuleBoxContacts relies on.
btVector3 clampToBox(const btVector3& p, const btVector3& half) {
    return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
            std::clamp(p.z(), -half.z(), half.z())};
}

// A point of the core inside the box leaves through its nearest face.
void insideBox(const btVector3& p, btScalar radius, const btVector3& half, CapsuleContacts& out) {
    int face = 0;
    for (int k = 1; k < 3; ++k)
        if (half[k] - std::fabs(p[k]) < half[face] - std::fabs(p[face])) face = k;
    btVector3 normal(0, 0, 0);
    normal[face] = p[face] < 0 ? -1 : 1;
    btVector3 onFace = p;
    onFace[face] = normal[face] * half[face];
    // With half extent 1, radius 0.25 and p at 0.7 on that axis, the way out is 0.3 and the
    // distance -0.55.
    add(out, normal, onFace, -(half[face] - std::fabs(p[face])) - radius);
}

}  // namespace

bool capsuleTriangleContacts(const btVector3& a, const btVector3& b, btScalar radius,
                             const btVector3 (&triangle)[3], const btVector3& up,
                             btScalar maxDistance, CapsuleContacts& out) {
    out.count = 0;
    btVector3 face = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
    // Collinear corners have no face normal to scale to unit length, so they yield no contact.
    if (face.length2() < SIMD_EPSILON * SIMD_EPSILON) return false;
    face.normalize();
    if (face.dot(up) < 0) face = -face;
    const btScalar reach = radius + maxDistance;
    // Each cap centre: straight out of the face when over it (even sunk below it), else from
    // the nearest edge or corner.
    for (const btVector3* end : {&a, &b}) {
        const btScalar level = face.dot(*end - triangle[0]);
        // The level is signed: with radius 0.5 and maxDistance 0.1, centres from -0.6 to 0.6 are
        // kept, and one over the face at -0.1 gets distance -0.6.
        if (level > reach || level < -reach) continue;
        bool onFace = false;
        const btVector3 q =
            closestPointOnTriangle(*end, triangle[0], triangle[1], triangle[2], onFace);
        if (onFace) {
            add(out, face, q, level - radius);
            continue;
        }
        const btVector3 away = *end - q;
        const btScalar length = away.length();
        if (length > reach) continue;
        add(out, length > SIMD_EPSILON ? away / length : face, q, length - radius);
    }
    // The core's nearest point, when it lies between the caps (a capsule across an edge).
    const SegmentProximity near = segmentTriangle(a, b, triangle);
    // A core crossing the triangle has distance 0 and so no direction to divide out; only the caps
    // count then.
    if (near.distance > SIMD_EPSILON && near.distance <= reach &&
        (near.onSegment - a).length2() > kSamePoint && (near.onSegment - b).length2() > kSamePoint)
        add(out, (near.onSegment - near.onOther) / near.distance, near.onOther,
            near.distance - radius);
    for (int i = 0; i < out.count;)
        if (out.distance[i] > maxDistance) {
            // The last contact fills the gap, and i stays put so that it is tested too.
            --out.count;
            out.normal[i] = out.normal[out.count];
            out.pointOnOther[i] = out.pointOnOther[out.count];
            out.distance[i] = out.distance[out.count];
        } else {
            ++i;
        }
    return out.count > 0;
}

bool capsuleBoxContacts(const btVector3& a, const btVector3& b, btScalar radius,
                        const btVector3& half, btScalar maxDistance, CapsuleContacts& out) {
    out.count = 0;
    const btScalar reach = radius + maxDistance;
    for (const btVector3* end : {&a, &b}) {
        const btVector3 q = clampToBox(*end, half);
        // A centre exactly on a face counts as inside, with distance -radius; past this test the
        // offset is not zero.
        if (q == *end) {
            insideBox(*end, radius, half, out);
            continue;
        }
        const btVector3 away = *end - q;
        const btScalar length = away.length();
        if (length <= reach) add(out, away / length, q, length - radius);
    }
    // For a core running right through the box from outside, this gives the point where it enters,
    // and insideBox makes the contact there.
    const SegmentProximity near = segmentBox(a, b, half);
    const bool between =
        (near.onSegment - a).length2() > kSamePoint && (near.onSegment - b).length2() > kSamePoint;
    if (between && near.distance > SIMD_EPSILON && near.distance <= reach)
        add(out, (near.onSegment - near.onOther) / near.distance, near.onOther,
            near.distance - radius);
    else if (between && near.distance <= SIMD_EPSILON)
        insideBox(near.onSegment, radius, half, out);
    return out.count > 0;
}

}  // namespace engine
