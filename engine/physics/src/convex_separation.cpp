#include "convex_separation.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cmath>

namespace engine {

namespace {

// Depth given to overlapping cores, whose true depth is never looked for.
constexpr btScalar kNominalDepth = -0.001f;

// A near-zero vector has no usable direction, so coinciding centres or witness points get up
// instead.
btVector3 orUp(const btVector3& v) {
    return v.fuzzyZero() ? btVector3(0, 1, 0) : v.normalized();
}

ConvexSeparation sphereSphere(btScalar ra, const btVector3& ca, btScalar rb, const btVector3& cb,
                              btScalar enough) {
    const btScalar distance = (ca - cb).length() - ra - rb;
    if (distance >= enough) return {distance};
    const btVector3 normal = orUp(ca - cb);
    return {distance, normal, cb + normal * rb};
}

ConvexSeparation sphereBox(btScalar radius, const btVector3& centre, const btVector3& half,
                           const btTransform& boxWorld, btScalar enough) {
    const btVector3 p = boxWorld.invXform(centre);
    btVector3 closest = p;
    closest.setMax(-half);
    closest.setMin(half);
    const btMatrix3x3& basis = boxWorld.getBasis();
    if (closest != p) {
        const btVector3 outward = p - closest;
        const btScalar distance = outward.length() - radius;
        if (distance >= enough) return {distance};
        return {distance, basis * outward.normalized(), boxWorld * closest};
    }
    // The centre is inside: out through the nearest face.
    int face = 0;
    for (int k = 1; k < 3; ++k)
        if (half[k] - std::fabs(p[k]) < half[face] - std::fabs(p[face])) face = k;
    btVector3 normal(0, 0, 0);
    normal[face] = p[face] < 0 ? -1 : 1;
    closest[face] = normal[face] * half[face];
    return {-(half[face] - std::fabs(p[face])) - radius, basis * normal, boxWorld * closest};
}

// Separating axes: the largest gap over the faces of both boxes and the crossings of their edges.
// Exact for telling touching from apart; while apart the gap is a lower bound of the distance.
ConvexSeparation boxBox(const btVector3& halfA, const btTransform& aWorld, const btVector3& halfB,
                        const btTransform& bWorld) {
    const btMatrix3x3& ra = aWorld.getBasis();
    const btMatrix3x3& rb = bWorld.getBasis();
    const btVector3 between = bWorld.getOrigin() - aWorld.getOrigin();
    const btVector3 axesA[3] = {ra.getColumn(0), ra.getColumn(1), ra.getColumn(2)};
    const btVector3 axesB[3] = {rb.getColumn(0), rb.getColumn(1), rb.getColumn(2)};
    auto reach = [](const btVector3(&axes)[3], const btVector3& half, const btVector3& axis) {
        return half[0] * std::fabs(axes[0].dot(axis)) + half[1] * std::fabs(axes[1].dot(axis)) +
               half[2] * std::fabs(axes[2].dot(axis));
    };
    btScalar best = -BT_LARGE_FLOAT;
    btVector3 bestAxis(0, 1, 0);
    auto consider = [&](const btVector3& axis) {
        const btScalar along = between.dot(axis);
        // The axis must have unit length for this to be a distance. Half extents of 1 with centres
        // 3 apart along x leave 3 - 1 - 1 = 1; centres 1.5 apart give -0.5.
        const btScalar gap =
            std::fabs(along) - reach(axesA, halfA, axis) - reach(axesB, halfB, axis);
        if (gap > best) {
            best = gap;
            bestAxis = along > 0 ? -axis : axis;  // from b towards a
        }
    };
    for (const btVector3& axis : axesA)
        consider(axis);
    for (const btVector3& axis : axesB)
        consider(axis);
    for (const btVector3& edgeA : axesA) {
        for (const btVector3& edgeB : axesB) {
            const btVector3 axis = edgeA.cross(edgeB);
            // Edges within about 0.06 degrees of parallel give a cross product too short to
            // normalise reliably.
            if (axis.length2() > btScalar(1e-6)) consider(axis.normalized());
        }
    }
    // Cosmetic for triggers: reported halfway between the centres.
    return {best, bestAxis, aWorld.getOrigin() + between * btScalar(0.5)};
}

ConvexSeparation coresApart(const btConvexShape& a, const btTransform& aWorld,
                            const btConvexShape& b, const btTransform& bWorld) {
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = orUp(aWorld.getOrigin() - bWorld.getOrigin());
    if (!btGjkEpaSolver2::Distance(&a, aWorld, &b, bWorld, guess, result))
        return {kNominalDepth, guess, bWorld.getOrigin()};
    // The search measures between the cores; the margins close part of that gap.
    const btVector3 normal = orUp(result.witnesses[0] - result.witnesses[1]);
    // Cores 0.05 apart with margins of 0.04 each give -0.03, so shallow overlaps are still
    // measured.
    return {result.distance - a.getMargin() - b.getMargin(), normal,
            result.witnesses[1] + normal * b.getMargin()};
}

// The same separation seen from the other shape.
ConvexSeparation swapped(const ConvexSeparation& s) {
    // Moving from b's point along the normal by the distance reaches a's surface: (1, 0, 0) moved
    // 1.5 along x is (2.5, 0, 0). A negative distance moves the other way.
    return {s.distance, -s.normalOnB, s.pointOnB + s.normalOnB * s.distance};
}

}  // namespace

ConvexSeparation convexSeparation(const btConvexShape& a, const btTransform& aWorld,
                                  const btConvexShape& b, const btTransform& bWorld,
                                  btScalar enough) {
    const int typeA = a.getShapeType(), typeB = b.getShapeType();
    auto radius = [](const btConvexShape& s) {
        return static_cast<const btSphereShape&>(s).getRadius();
    };
    auto half = [](const btConvexShape& s) {
        return static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
    };
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE)
        return sphereSphere(radius(a), aWorld.getOrigin(), radius(b), bWorld.getOrigin(), enough);
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE)
        return sphereBox(radius(a), aWorld.getOrigin(), half(b), bWorld, enough);
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE)
        return swapped(sphereBox(radius(b), bWorld.getOrigin(), half(a), aWorld, enough));
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE)
        return boxBox(half(a), aWorld, half(b), bWorld);
    return coresApart(a, aWorld, b, bWorld);
}

}  // namespace engine
