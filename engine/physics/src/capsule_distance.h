// How far a capsule's core (the segment between its cap centres) is from a box, another segment
// or a triangle, with the closest points: the character mover's tests against what it walks
// among. Pure geometry, in whatever frame the caller hands in. A capsule of radius r touches the
// other shape when the distance is at most r.
#pragma once

#include <LinearMath/btVector3.h>

namespace engine {

struct SegmentProximity {
    btScalar distance = 0;  // 0 when the segment reaches into the other shape
    btVector3 onSegment;
    btVector3 onOther;
};

// The segment a..b against the box of half extents `half` centred at the origin of its frame.
SegmentProximity segmentBox(const btVector3& a, const btVector3& b, const btVector3& half);

// The segment a..b against the segment c..d.
SegmentProximity segmentSegment(const btVector3& a, const btVector3& b, const btVector3& c,
                                const btVector3& d);

// The segment a..b against a triangle.
SegmentProximity segmentTriangle(const btVector3& a, const btVector3& b,
                                 const btVector3 (&triangle)[3]);

}  // namespace engine
