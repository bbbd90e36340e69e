// The contact between a sphere and one ground triangle: the triangle's closest point to the
// centre. Pure geometry, like the box test beside it.
#pragma once

#include <LinearMath/btVector3.h>

namespace engine {

struct SphereTriangleContact {
    btVector3 normal;  // from the triangle towards the centre
    btVector3 pointOnTriangle;
    btScalar distance = 0;  // between the surfaces, negative when the sphere sinks in
};

// `up` points out of the ground's solid side; a centre sunk below the triangle's face is pushed
// back out along it. Returns false when the surfaces are more than `maxDistance` apart.
bool sphereTriangleContact(const btVector3& centre, btScalar radius, const btVector3 (&triangle)[3],
                           const btVector3& up, btScalar maxDistance, SphereTriangleContact& out);

// The closest point of the triangle a, b, c to p, and whether it lies inside the face (not on an
// edge or corner).
btVector3 closestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                 const btVector3& c, bool& onFace);

// Whether the sphere's surface reaches the triangle, without a contact.
bool sphereReachesTriangle(const btVector3& centre, btScalar radius,
                           const btVector3 (&triangle)[3]);

}  // namespace engine
