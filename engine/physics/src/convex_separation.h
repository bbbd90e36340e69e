// How far apart two convex shapes are, for triggers: they only need to know whether they touch,
// so the deep-penetration search that solid contacts need is never run. Spheres and boxes get
// exact tests; other shapes get the library's distance search between their cores.
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

struct ConvexSeparation {
    // Between the surfaces, negative when they overlap (for shapes other than spheres and boxes
    // an overlap is reported with a nominal depth).
    btScalar distance = 0;
    btVector3 normalOnB{0, 1, 0};  // world, from b towards a
    btVector3 pointOnB{0, 0, 0};   // world
};

// Where two spheres, or a sphere and a box, are found at least `enough` apart, only the distance
// is worked out (the normal and point are left as they start).
ConvexSeparation convexSeparation(const btConvexShape& a, const btTransform& aWorld,
                                  const btConvexShape& b, const btTransform& bWorld,
                                  btScalar enough = BT_LARGE_FLOAT);

}  // namespace engine
