#include "trigger_overlap.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <new>
#include <vector>

#include "manifold_algorithm.h"
#include "world_impl.h"

namespace engine {

namespace {

// Nominal depth of a trigger's touch; only its sign is read.
constexpr btScalar kTouchDepth = -0.001f;

// Finds the first triangle under the trigger that its convex shape reaches.
class FirstTouch : public btTriangleCallback {
  public:
    FirstTouch(const btConvexShape& convex, const btTransform& convexInConcave)
        : convex_(convex), convexInConcave_(convexInConcave) {}

    void processTriangle(btVector3* triangle, int, int) override {
        if (found) return;
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        shape.setMargin(0);
        btGjkEpaSolver2::sResults result;
        // Distance works on the shapes' cores (a sphere's is its centre): false means the cores
        // already overlap, otherwise the margins close what gap remains.
        const bool apart =
            btGjkEpaSolver2::Distance(&convex_, convexInConcave_, &shape,
                                      btTransform::getIdentity(), btVector3(1, 0, 0), result);
        if (apart && result.distance > convex_.getMargin()) return;
        found = true;
        btVector3 n = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
        n = n.fuzzyZero() ? btVector3(0, 1, 0) : n.normalized();
        if (n.dot(convexInConcave_.getOrigin() - triangle[0]) < 0) n = -n;
        normal = n;
    }

    bool found = false;
    btVector3 normal{0, 1, 0};  // concave space, towards the convex shape

  private:
    const btConvexShape& convex_;
    const btTransform& convexInConcave_;
};

class TriggerConcaveAlgorithm : public ManifoldAlgorithm {
  public:
    TriggerConcaveAlgorithm(const btCollisionAlgorithmConstructionInfo& info, bool concaveFirst)
        : ManifoldAlgorithm(info), concaveFirst_(concaveFirst) {}

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        useManifold(body0, body1, result).clearManifold();

        const btCollisionObjectWrapper* convexWrap = concaveFirst_ ? body1 : body0;
        const btCollisionObjectWrapper* concaveWrap = concaveFirst_ ? body0 : body1;
        const auto* convex = static_cast<const btConvexShape*>(convexWrap->getCollisionShape());
        const auto* concave = static_cast<const btConcaveShape*>(concaveWrap->getCollisionShape());
        const btTransform& concaveWorld = concaveWrap->getWorldTransform();
        const btTransform convexInConcave =
            concaveWorld.inverse() * convexWrap->getWorldTransform();
        btVector3 lo, hi;
        convex->getAabb(convexInConcave, lo, hi);
        FirstTouch touch(*convex, convexInConcave);
        concave->processAllTriangles(&touch, lo, hi);
        if (!touch.found) return;

        // Reported at the trigger's centre, with the normal on the second body.
        btVector3 towardsConvex = concaveWorld.getBasis() * touch.normal;
        const btVector3 normalOnSecond = concaveFirst_ ? -towardsConvex : towardsConvex;
        result->addContactPoint(normalOnSecond, convexWrap->getWorldTransform().getOrigin(),
                                kTouchDepth);
    }

  private:
    bool concaveFirst_;
};

bool isTrigger(const btCollisionObjectWrapper* wrap) {
    const Body* body = bodyOf(wrap->getCollisionObject());
    return body && body->isTrigger;
}

}  // namespace

struct TriggerOverlapAlgorithms::CreateFunc : btCollisionAlgorithmCreateFunc {
    CreateFunc(btCollisionAlgorithmCreateFunc* fallback, bool concaveFirst)
        : fallback(fallback), concaveFirst(concaveFirst) {}

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        if (!isTrigger(body0) && !isTrigger(body1))
            return fallback->CreateCollisionAlgorithm(info, body0, body1);
        void* memory =
            info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerConcaveAlgorithm));
        return new (memory) TriggerConcaveAlgorithm(info, concaveFirst);
    }

    btCollisionAlgorithmCreateFunc* fallback;
    bool concaveFirst;
};

TriggerOverlapAlgorithms::TriggerOverlapAlgorithms(btCollisionDispatcher& dispatcher,
                                                   btCollisionConfiguration& configuration) {
    const int convexTypes[] = {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                               CYLINDER_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE};
    const int concaveTypes[] = {TERRAIN_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE};
    for (int convex : convexTypes) {
        for (int concave : concaveTypes) {
            funcs_.push_back(std::make_unique<CreateFunc>(
                configuration.getCollisionAlgorithmCreateFunc(convex, concave), false));
            dispatcher.registerCollisionCreateFunc(convex, concave, funcs_.back().get());
            funcs_.push_back(std::make_unique<CreateFunc>(
                configuration.getCollisionAlgorithmCreateFunc(concave, convex), true));
            dispatcher.registerCollisionCreateFunc(concave, convex, funcs_.back().get());
        }
    }
}

TriggerOverlapAlgorithms::~TriggerOverlapAlgorithms() = default;

}  // namespace engine
