// Scene queries: rays and sphere overlaps, filtered by layer mask and trigger choice.
#include <algorithm>
#include <cmath>

#include "bullet_convert.h"
#include "world_impl.h"

namespace engine {

namespace {

// The ray's end point is computed as origin plus direction times length, so the length has to stay
// finite; hits farther than 100000 units are never reported.
constexpr float kLongestRay = 1.0e5f;

// The one filter both queries share. The mask holds one bit per layer: a body on layer 3 passes
// when bit 8 is set. An object with no Body behind it is refused, and so is a disabled body.
bool accepts(const Body* body, std::uint32_t layerMask, bool triggers) {
    return body && body->enabled && (layerMask & (1u << body->layer)) &&
           (triggers || !body->isTrigger);
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
    // Asked before the shape is tested, so a refused body neither counts as a hit nor hides an
    // accepted one behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accepts(bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)),
                       layerMask, hitTriggers);
    }
    std::uint32_t layerMask;
    bool hitTriggers;
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const btCollisionObject* probe, std::uint32_t mask, bool triggers)
        : probe(probe), layerMask(mask), includeTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accepts(bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)),
                       layerMask, includeTriggers);
    }
    // Runs once per contact point, so a body touching the sphere at several points is pushed
    // several times; overlapSphere removes the repeats.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int, const btCollisionObjectWrapper* second, int, int) override {
        // A positive distance is a gap: Bullet also reports points that are merely close. Exactly
        // 0, surfaces just meeting, counts as an overlap.
        if (point.getDistance() > 0) return 0;
        // The probe can arrive on either side of the pair, so the other body is found by comparing
        // with it.
        const btCollisionObject* other = first->getCollisionObject() == probe
                                             ? second->getCollisionObject()
                                             : first->getCollisionObject();
        if (const Body* body = bodyOf(other)) hits.push_back({body->id, body->userId});
        return 0;
    }
    const btCollisionObject* probe;
    std::uint32_t layerMask;
    bool includeTriggers;
    std::vector<OverlapHit> hits;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers) const {
    const Vec3 dir = direction.normalized();
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (dir == Vec3{} || !(maxDistance > 0)) return std::nullopt;
    const float length = std::min(maxDistance, kLongestRay);  // also catches infinity
    const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    ClosestRay ray(from, to, layerMask, hitTriggers);
    impl_->world->rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    const Body* body = bodyOf(ray.m_collisionObject);
    if (!body) return std::nullopt;
    RayHit hit;
    hit.body = body->id;
    hit.userId = body->userId;
    hit.point = fromBt(ray.m_hitPointWorld);
    hit.normal = fromBt(ray.m_hitNormalWorld.normalized());
    // The fraction runs from 0 to 1 along the clamped ray, not along maxDistance: with length 200
    // and fraction 0.25 the hit is 50 away.
    hit.distance = float(ray.m_closestHitFraction) * length;
    return hit;
}

std::vector<OverlapHit> PhysicsWorld::overlapSphere(Vec3 center, float radius,
                                                    std::uint32_t layerMask,
                                                    bool includeTriggers) const {
    if (!(radius > 0) || !std::isfinite(radius)) return {};
    // Shape and probe live on the stack and are never added to the world; contactTest only borrows
    // them for this call.
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    SphereOverlap overlap(&probe, layerMask, includeTriggers);
    impl_->world->contactTest(&probe, overlap);
    std::vector<OverlapHit> hits = std::move(overlap.hits);
    // Sorting puts repeats side by side, which std::unique needs, and gives callers a steady
    // order: ids 7, 3, 7 come out as 3, 7.
    std::sort(hits.begin(), hits.end(),
              [](const OverlapHit& a, const OverlapHit& b) { return a.body < b.body; });
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    return hits;
}

}  // namespace engine
