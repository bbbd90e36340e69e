// Contact points between a box and one ground triangle, found by separating axes and clipping
// instead of the general convex search, which is the dear part of a pile of boxes landing on
// terrain. Pure geometry: no Bullet objects are touched beyond its vector type.
#pragma once

#include <LinearMath/btVector3.h>

namespace engine {

struct BoxTriangleContacts {
    static constexpr int kMaxPoints = 8;
    btVector3 normal;  // box frame, from the triangle towards the box
    int count = 0;
    btVector3 pointOnTriangle[kMaxPoints];
    btScalar distance[kMaxPoints];  // along the normal, negative when the box sinks in
};

// The box sits at the origin of its own frame with the given half extents; the triangle is in
// that frame and `up` points out of the ground's solid side. Returns false when the two are
// further apart than `maxDistance`.
bool boxTriangleContacts(const btVector3& half, const btVector3 (&triangle)[3], const btVector3& up,
                         btScalar maxDistance, BoxTriangleContacts& out);

// Whether the box (at the origin of its own frame) comes within maxDistance of the triangle,
// without building any contact: the same separating axes, nothing more.
bool boxReachesTriangle(const btVector3& half, const btVector3 (&triangle)[3],
                        btScalar maxDistance);

}  // namespace engine
