#include "world_broadphase.h"

#include <bit>

#include "world_impl.h"

namespace engine {

bool WorldBroadphase::mayPair(const btBroadphaseProxy* proxy) const {
    const Body* body = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!body || body->isTrigger || body->kind == BodyKind::Dynamic) return true;
    const auto layer = std::size_t(body->layer);
    if (matrix_[layer] & partners_) return true;
    // The filter reads the matrix one way round, in whichever order the pair comes.
    for (std::uint32_t rest = partners_; rest != 0; rest &= rest - 1)
        if (matrix_[std::size_t(std::countr_zero(rest))] & (1u << layer)) return true;
    return false;
}

void WorldBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                              const btVector3& aabbMax, btDispatcher* dispatcher) {
    if (mayPair(proxy)) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // Deferred, the library files the new box and leaves the search to its once-a-step pass,
    // which only runs when it is deferred: it runs in neither case.
    const bool deferred = m_deferedcollide;
    m_deferedcollide = true;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = deferred;
}

}  // namespace engine
