#include "trigger_overlap.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <new>
#include <vector>

#include "box_triangle_contact.h"
#include "convex_separation.h"
#include "ground_grid.h"
#include "manifold_algorithm.h"
#include "sphere_triangle_contact.h"
#include "world_impl.h"

namespace engine {

namespace {

// Nominal depth of a trigger's touch; only its sign is read.
constexpr btScalar kTouchDepth = -0.001f;

// Finds the first triangle under the trigger that its convex shape reaches: exactly for spheres
// and boxes, by the library's distance search between cores for other shapes.
class FirstTouch {
  public:
    // Keeps references rather than copies, so the shape and the transform must outlive the walk
    // over the triangles.
    FirstTouch(const btConvexShape& convex, const btTransform& convexInConcave)
        : convex_(convex), convexInConcave_(convexInConcave) {}

    // Called once per candidate triangle. After the first hit, later calls cost only the flag
    // test, and the normal stays that of the first triangle found, not of the nearest or deepest.
    void operator()(const btVector3 (&triangle)[3]) {
        if (found || !reaches(triangle)) return;
        found = true;
        btVector3 n = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
        // A triangle with no area has a zero cross product, which cannot be normalised, so
        // straight up stands in for it.
        n = n.fuzzyZero() ? btVector3(0, 1, 0) : n.normalized();
        // Winding may leave the normal on either side. With a corner at the origin, n = (0, -1, 0)
        // and the convex centre at (0, 2, 0), the dot product is -2 and n turns to (0, 1, 0).
        if (n.dot(convexInConcave_.getOrigin() - triangle[0]) < 0) n = -n;
        normal = n;
    }

    // Not cleared between walks, so each walk needs a new FirstTouch.
    bool found = false;
    btVector3 normal{0, 1, 0};  // concave space, towards the convex shape

  private:
    bool reaches(const btVector3 (&triangle)[3]) const {
        switch (convex_.getShapeType()) {
            case SPHERE_SHAPE_PROXYTYPE:
                return sphereReachesTriangle(convexInConcave_.getOrigin(),
                                             static_cast<const btSphereShape&>(convex_).getRadius(),
                                             triangle);
            case BOX_SHAPE_PROXYTYPE: {
                // The triangle is brought into the box's own frame, where the box is centred and
                // axis-aligned and its half extents describe it fully.
                const btVector3 inBox[3] = {convexInConcave_.invXform(triangle[0]),
                                            convexInConcave_.invXform(triangle[1]),
                                            convexInConcave_.invXform(triangle[2])};
                return boxReachesTriangle(
                    static_cast<const btBoxShape&>(convex_).getHalfExtentsWithMargin(), inBox, 0);
            }
            // Of the convex types installed below, capsules, cylinders and hulls come this way.
            default:
                break;
        }
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        shape.setMargin(0);
        btGjkEpaSolver2::sResults result;
        // Distance works on the shapes' cores: false means the cores already overlap, otherwise
        // the margin closes what gap remains.
        const bool apart =
            btGjkEpaSolver2::Distance(&convex_, convexInConcave_, &shape,
                                      btTransform::getIdentity(), btVector3(1, 0, 0), result);
        // The distance is read only when the search reports a gap. With a margin of 0.04, a gap of
        // 0.03 between cores counts as reached and 0.05 does not.
        return !apart || result.distance <= convex_.getMargin();
    }

    const btConvexShape& convex_;
    const btTransform& convexInConcave_;
};

// A convex shape against terrain or a triangle mesh. Either of the two may be the trigger, as the
// test is the same both ways.
class TriggerConcaveAlgorithm : public ManifoldAlgorithm {
  public:
    TriggerConcaveAlgorithm(const btCollisionAlgorithmConstructionInfo& info, bool concaveFirst)
        : ManifoldAlgorithm(info), concaveFirst_(concaveFirst) {}

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        // Cleared before the test, so the early return below leaves no contact and a pair that has
        // parted stops touching.
        useManifold(body0, body1, result).clearManifold();

        const btCollisionObjectWrapper* convexWrap = concaveFirst_ ? body1 : body0;
        const btCollisionObjectWrapper* concaveWrap = concaveFirst_ ? body0 : body1;
        const auto* convex = static_cast<const btConvexShape*>(convexWrap->getCollisionShape());
        const auto* concave = static_cast<const btConcaveShape*>(concaveWrap->getCollisionShape());
        const btTransform& concaveWorld = concaveWrap->getWorldTransform();
        // Takes the convex shape's frame through world space into the concave shape's, where the
        // triangles are stored. Without rotation, a mesh at (10, 0, 0) and a convex shape at (12,
        // 1, 0) give (2, 1, 0).
        const btTransform convexInConcave =
            concaveWorld.inverse() * convexWrap->getWorldTransform();
        btVector3 lo, hi;
        convex->getAabb(convexInConcave, lo, hi);
        FirstTouch touch(*convex, convexInConcave);
        forEachTriangleOf(*concave, lo, hi, touch);
        if (!touch.found) return;

        // Reported at the trigger's centre, with the normal on the second body.
        btVector3 towardsConvex = concaveWorld.getBasis() * touch.normal;
        // Bullet expects the normal to point from the second body to the first. When the concave
        // shape comes first the convex one is second, so the direction towards it has to be
        // reversed.
        const btVector3 normalOnSecond = concaveFirst_ ? -towardsConvex : towardsConvex;
        result->addContactPoint(normalOnSecond, convexWrap->getWorldTransform().getOrigin(),
                                kTouchDepth);
    }

  private:
    bool concaveFirst_;
};

// A trigger against another convex shape: one contact while they are within the manifold's
// breaking distance, so a pair that touched stays in touch until clearly apart, as solid
// contacts do.
class TriggerConvexAlgorithm : public ManifoldAlgorithm {
  public:
    explicit TriggerConvexAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
        : ManifoldAlgorithm(info) {}

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        btPersistentManifold& manifold = useManifold(body0, body1, result);
        manifold.clearManifold();
        const ConvexSeparation separation =
            convexSeparation(*static_cast<const btConvexShape*>(body0->getCollisionShape()),
                             body0->getWorldTransform(),
                             *static_cast<const btConvexShape*>(body1->getCollisionShape()),
                             body1->getWorldTransform(), manifold.getContactBreakingThreshold());
        if (separation.distance >= manifold.getContactBreakingThreshold()) return;
        result->addContactPoint(separation.normalOnB, separation.pointOnB, separation.distance);
    }
};

// A collision object with no Body record counts as not being a trigger.
bool isTrigger(const btCollisionObjectWrapper* wrap) {
    const Body* body = bodyOf(wrap->getCollisionObject());
    return body && body->isTrigger;
}

// Which side is concave, fixed by the table entry a factory is installed under.
enum class PairKind { ConvexConcave, ConcaveConvex, ConvexConvex };

template <class Algorithm, class... Args>
btCollisionAlgorithm* make(btCollisionAlgorithmConstructionInfo& info, Args... args) {
    // The memory must come from the dispatcher, because Bullet destroys the algorithm in place and
    // hands its memory back there; a plain new would not match that.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
    return new (memory) Algorithm(info, args...);
}

}  // namespace

// One factory per ordered pair of shape types. The fallback is borrowed from the configuration,
// which must therefore outlive it.
struct TriggerOverlapAlgorithms::CreateFunc : btCollisionAlgorithmCreateFunc {
    CreateFunc(btCollisionAlgorithmCreateFunc* fallback, PairKind kind)
        : fallback(fallback), kind(kind) {}

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        // One trigger in the pair is enough to leave the solid path.
        if (!isTrigger(body0) && !isTrigger(body1))
            return fallback->CreateCollisionAlgorithm(info, body0, body1);
        switch (kind) {
            case PairKind::ConvexConcave:
                return make<TriggerConcaveAlgorithm>(info, false);
            case PairKind::ConcaveConvex:
                return make<TriggerConcaveAlgorithm>(info, true);
            case PairKind::ConvexConvex:
                break;
        }
        return make<TriggerConvexAlgorithm>(info);
    }

    btCollisionAlgorithmCreateFunc* fallback;
    PairKind kind;
};

// Covers both orders of each pair, since Bullet looks factories up by ordered types: 5 convex by 2
// concave types in 2 orders give 20 entries, and 5 by 5 convex pairs give 25 more. Types not
// listed keep the entries they had.
TriggerOverlapAlgorithms::TriggerOverlapAlgorithms(btCollisionDispatcher& dispatcher,
                                                   btCollisionConfiguration& configuration) {
    const int convexTypes[] = {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                               CYLINDER_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE};
    const int concaveTypes[] = {TERRAIN_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE};
    auto install = [&](int type0, int type1, PairKind kind) {
        // The fallback is taken from the configuration, not the dispatcher, so it is the plain
        // algorithm even if an entry was replaced before.
        funcs_.push_back(std::make_unique<CreateFunc>(
            configuration.getCollisionAlgorithmCreateFunc(type0, type1), kind));
        // The dispatcher keeps this raw pointer. Each factory is held by its own unique_ptr, so
        // its address stays put while the vector grows.
        dispatcher.registerCollisionCreateFunc(type0, type1, funcs_.back().get());
    };
    for (int convex : convexTypes) {
        for (int concave : concaveTypes) {
            install(convex, concave, PairKind::ConvexConcave);
            install(concave, convex, PairKind::ConcaveConvex);
        }
        // Visits box-sphere and sphere-box separately, and each type with itself, so one call per
        // visit is enough.
        for (int other : convexTypes)
            install(convex, other, PairKind::ConvexConvex);
    }
}

// Defined here because the vector's destructor needs CreateFunc complete, and the header only
// declares it.
TriggerOverlapAlgorithms::~TriggerOverlapAlgorithms() = default;

}  // namespace engine
