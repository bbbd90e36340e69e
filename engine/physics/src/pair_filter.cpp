// Which pairs of bodies Bullet should even look at. Besides the layer matrix: two triggers
// never meet, two static bodies never meet, and a pair with no trigger needs a dynamic body
// (kinematic bodies push dynamic ones, unless told not to, but pass through static and kinematic
// ones).
#include "world_impl.h"

namespace engine {

Body* bodyOf(const btCollisionObject* object) {
    return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const Body* a = bodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Body* b = bodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (!(matrix_[a->layer] & (1u << b->layer))) return false;
    if (a->isTrigger && b->isTrigger) return false;
    if (a->kind == BodyKind::Static && b->kind == BodyKind::Static) return false;
    if (!a->isTrigger && !b->isTrigger) {
        if (!a->pushesBodies || !b->pushesBodies) return false;
        return a->kind == BodyKind::Dynamic || b->kind == BodyKind::Dynamic;
    }
    return true;
}

}  // namespace engine
