// Contact points between a capsule and one ground triangle or a box: the points of its core
// nearest the other shape (its two cap centres and the closest point between), so a capsule
// lying down rests on two points and one standing on one. Pure geometry, like the box and sphere
// tests beside it, in the other shape's frame.
#pragma once

#include <LinearMath/btVector3.h>

namespace engine {

struct CapsuleContacts {
    static constexpr int kMaxPoints = 3;
    int count = 0;
    btVector3 normal[kMaxPoints];  // from the other shape towards the capsule
    btVector3 pointOnOther[kMaxPoints];
    btScalar distance[kMaxPoints];  // between the surfaces, negative when sunk in
};

// The capsule's core runs from `a` to `b`. `up` points out of the ground's solid side. Returns
// false when nothing is within `maxDistance`.
bool capsuleTriangleContacts(const btVector3& a, const btVector3& b, btScalar radius,
                             const btVector3 (&triangle)[3], const btVector3& up,
                             btScalar maxDistance, CapsuleContacts& out);

// The box of half extents `half` sits at the origin of the frame.
bool capsuleBoxContacts(const btVector3& a, const btVector3& b, btScalar radius,
                        const btVector3& half, btScalar maxDistance, CapsuleContacts& out);

}  // namespace engine
