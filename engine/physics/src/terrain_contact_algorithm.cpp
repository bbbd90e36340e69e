/*
 * Gives Bullet its own contact tests for two families of shape pairs: a box, sphere or capsule
 * against terrain, and a capsule against a box. The configuration picks a create function by the
 * pair's types, and that function builds an algorithm in memory from the dispatcher. On terrain,
 * the convex shape is taken into terrain space, a feeder receives the triangles around its bounds,
 * and contacts reach the manifold result in world space. The sphere and capsule feeders file as
 * triangles arrive, whereas the box feeder gathers points and needs a final fileContacts call.
 */
#include "terrain_contact_algorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <new>

#include "box_triangle_contact.h"
#include "capsule_contact.h"
#include "ground_grid.h"
#include "manifold_algorithm.h"
#include "sphere_triangle_contact.h"

namespace engine {

namespace {

// Files one contact as Bullet wants it: the point on the second body and the normal pointing
// from the second body to the first. `towardsConvex` and `onTerrain` are in world space.
void fileContact(btManifoldResult& result, const btVector3& towardsConvex,
                 const btVector3& onTerrain, btScalar distance, bool convexFirst) {
    // With the convex body second, the normal flips and the point moves to the convex surface. For
    // a ground point at height 0, an upward normal and distance -0.1, the filed point is at height
    // -0.1.
    if (convexFirst)
        result.addContactPoint(towardsConvex, onTerrain, distance);
    else
        result.addContactPoint(-towardsConvex, onTerrain + towardsConvex * distance, distance);
}

// Whether the triangle's bounds meet lo..hi: the terrain hands over whole grid cells, and most of
// a body's are out of its reach.
bool boundsMeet(const btVector3 (&corners)[3], const btVector3& lo, const btVector3& hi) {
    // The boxes miss each other as soon as one axis separates them. Bounds that just touch still
    // count as meeting.
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar a = corners[0][axis], b = corners[1][axis], c = corners[2][axis];
        if (btMax(a, btMax(b, c)) < lo[axis] || btMin(a, btMin(b, c)) > hi[axis]) return false;
    }
    return true;
}

// Feeds each triangle under the box to the box-and-triangle test and files the points found.
class BoxTriangleFeeder {
  public:
    BoxTriangleFeeder(const btVector3& half, const btTransform& boxInTerrain,
                      const btTransform& boxWorld, bool boxFirst, btScalar maxDistance,
                      const btVector3& lo, const btVector3& hi, btManifoldResult& result)
        : lo_(lo),
          hi_(hi),
          half_(half),
          boxInTerrain_(boxInTerrain),
          boxWorld_(boxWorld),
          up_(boxInTerrain.getBasis().transpose() * btVector3(0, 1, 0)),
          boxFirst_(boxFirst),
          maxDistance_(maxDistance),
          result_(result) {}

    void operator()(const btVector3 (&corners)[3]) {
        if (!boundsMeet(corners, lo_, hi_)) return;
        // The test wants the box centred and axis-aligned, so the triangle goes into the box's
        // frame rather than the other way round.
        const btVector3 triangle[3] = {boxInTerrain_.invXform(corners[0]),
                                       boxInTerrain_.invXform(corners[1]),
                                       boxInTerrain_.invXform(corners[2])};
        if (!boxTriangleContacts(half_, triangle, up_, maxDistance_, contacts_)) return;
        // All points from one triangle share its normal, but each has its own depth.
        for (int i = 0; i < contacts_.count; ++i)
            keep({contacts_.normal, contacts_.pointOnTriangle[i], contacts_.distance[i]});
    }

    // Files at most four of the points found, spread as widely as they go: the manifold keeps
    // four anyway, and picking them here spares it sorting every point of every triangle.
    void fileContacts() {
        if (count_ == 0) return;
        int chosen[4];
        int chosenCount = 0;
        // The deepest point is picked first, so the spreading below can never lose the worst
        // penetration.
        int deepest = 0;
        for (int i = 1; i < count_; ++i)
            if (found_[i].distance < found_[deepest].distance) deepest = i;
        chosen[chosenCount++] = deepest;
        const btVector3& a = found_[deepest].point;
        int far = -1;
        // Starting at the threshold instead of zero rejects copies of the deepest point, such as
        // two triangles may report along a shared edge. If nothing lies farther than 0.001 away, a
        // single contact is filed.
        btScalar farthest = kSamePoint;
        for (int i = 0; i < count_; ++i) {
            const btScalar d = (found_[i].point - a).length2();
            if (d > farthest) farthest = d, far = i;
        }
        if (far >= 0) {
            chosen[chosenCount++] = far;
            const btVector3 ab = found_[far].point - a;
            int wide = -1;
            // The cross product's squared length is compared, hence the squared threshold. Points
            // all on one line leave nothing wide enough, and the two ends suffice.
            btScalar widest = kSamePoint * kSamePoint;
            for (int i = 0; i < count_; ++i) {
                const btScalar area = ab.cross(found_[i].point - a).length2();
                if (area > widest) widest = area, wide = i;
            }
            if (wide >= 0) {
                chosen[chosenCount++] = wide;
                const btVector3& b = found_[far].point;
                const btVector3& c = found_[wide].point;
                const btVector3 up = ab.cross(c - a);
                int outside = -1;
                // Each term below is negative when p lies beyond that edge of the triangle a, b,
                // c, and the smallest marks the point farthest outside. The terms carry a factor
                // of up's length, so the tolerance does too. The three points already chosen score
                // about zero and are not picked again.
                btScalar most = -kSamePoint * up.length();
                for (int i = 0; i < count_; ++i) {
                    const btVector3& p = found_[i].point;
                    // Take the corners (0, 0, 0), (2, 0, 2), (2, 0, 0) and (0, 0, 2) of a square,
                    // the first three chosen as a, b and c. Then up is (0, 4, 0), and the last
                    // corner gives -16 for edge ab and 16 for the other two. The minimum, -16,
                    // makes it the fourth contact.
                    const btScalar side =
                        btMin(up.dot(ab.cross(p - a)),
                              btMin(up.dot((c - b).cross(p - b)), up.dot((a - c).cross(p - c))));
                    if (side < most) most = side, outside = i;
                }
                if (outside >= 0) chosen[chosenCount++] = outside;
            }
        }
        for (int j = 0; j < chosenCount; ++j) {
            const Found& f = found_[chosen[j]];
            // Points were gathered in the box's frame, so the box's own world transform brings
            // them out.
            fileContact(result_, boxWorld_.getBasis() * f.normal, boxWorld_ * f.point, f.distance,
                        boxFirst_);
        }
    }

  private:
    // Box frame, like the triangle test's results.
    struct Found {
        btVector3 normal, point;
        btScalar distance;
    };
    static constexpr int kMaxFound = 64;
    // Squared length (and area) below which two candidates count as the same spot.
    static constexpr btScalar kSamePoint = 1e-6f;

    // Past the buffer's end a point only displaces the shallowest one kept.
    void keep(const Found& f) {
        if (count_ < kMaxFound) {
            found_[count_++] = f;
            return;
        }
        // A linear search is enough here, as it runs only once the buffer is full. Since just the
        // shallowest entry gives way, and only to a deeper point, the deepest one found stays in
        // the buffer.
        int shallowest = 0;
        for (int i = 1; i < count_; ++i)
            if (found_[i].distance > found_[shallowest].distance) shallowest = i;
        if (f.distance < found_[shallowest].distance) found_[shallowest] = f;
    }

    Found found_[kMaxFound];
    int count_ = 0;
    btVector3 lo_, hi_;  // the box's reach, terrain space
    btVector3 half_;
    // Both transforms are held by reference, so they must outlive the feeder; processCollision
    // keeps them alive for the whole triangle walk.
    const btTransform& boxInTerrain_;
    const btTransform& boxWorld_;
    // The terrain's +y seen from the box, through the transposed (inverse) rotation. For a box
    // rolled 90 degrees about z it is the box's own +x.
    btVector3 up_;
    bool boxFirst_;
    btScalar maxDistance_;
    btManifoldResult& result_;
    BoxTriangleContacts contacts_;
};

// Files the contact of each triangle under the sphere; a sphere touches only a few at once.
class SphereTriangleFeeder {
  public:
    // The centre is in terrain space, where the triangles already are; a sphere has no
    // orientation, so it needs no frame of its own. Its bounds follow from the radius widened by
    // the contact distance.
    SphereTriangleFeeder(const btVector3& centre, btScalar radius, const btTransform& terrainWorld,
                         bool sphereFirst, btScalar maxDistance, btManifoldResult& result)
        : lo_(centre - btVector3(1, 1, 1) * (radius + maxDistance)),
          hi_(centre + btVector3(1, 1, 1) * (radius + maxDistance)),
          centre_(centre),
          radius_(radius),
          terrainWorld_(terrainWorld),
          sphereFirst_(sphereFirst),
          maxDistance_(maxDistance),
          result_(result) {}

    void operator()(const btVector3 (&corners)[3]) {
        if (!boundsMeet(corners, lo_, hi_)) return;
        SphereTriangleContact contact;
        // Terrain is solid below, so its +y is the way out for a sunk sphere.
        if (!sphereTriangleContact(centre_, radius_, corners, btVector3(0, 1, 0), maxDistance_,
                                   contact))
            return;
        fileContact(result_, terrainWorld_.getBasis() * contact.normal,
                    terrainWorld_ * contact.pointOnTriangle, contact.distance, sphereFirst_);
    }

  private:
    btVector3 lo_, hi_;  // the sphere's reach, terrain space
    btVector3 centre_;   // terrain space
    btScalar radius_;
    // Held by reference, so the transform must outlive the feeder.
    const btTransform& terrainWorld_;
    bool sphereFirst_;
    btScalar maxDistance_;
    btManifoldResult& result_;
};

// Files the contacts of each triangle under a capsule: its two caps and the point between.
class CapsuleTriangleFeeder {
  public:
    // The cap centres and the bounds must be in terrain space, with the bounds already widened by
    // maxDistance. The centres are copied, but terrainWorld and result are kept by reference and
    // must outlive the feeder.
    CapsuleTriangleFeeder(const btVector3& a, const btVector3& b, btScalar radius,
                          const btTransform& terrainWorld, bool capsuleFirst, btScalar maxDistance,
                          const btVector3& lo, const btVector3& hi, btManifoldResult& result)
        : lo_(lo),
          hi_(hi),
          a_(a),
          b_(b),
          radius_(radius),
          terrainWorld_(terrainWorld),
          capsuleFirst_(capsuleFirst),
          maxDistance_(maxDistance),
          result_(result) {}

    void operator()(const btVector3 (&corners)[3]) {
        if (!boundsMeet(corners, lo_, hi_)) return;
        CapsuleContacts contacts;
        if (!capsuleTriangleContacts(a_, b_, radius_, corners, btVector3(0, 1, 0), maxDistance_,
                                     contacts))
            return;
        // Unlike the box's points, each of these carries its own normal. They go straight to the
        // manifold result, which does any thinning out itself.
        for (int i = 0; i < contacts.count; ++i)
            fileContact(result_, terrainWorld_.getBasis() * contacts.normal[i],
                        terrainWorld_ * contacts.pointOnOther[i], contacts.distance[i],
                        capsuleFirst_);
    }

  private:
    btVector3 lo_, hi_;  // the capsule's reach, terrain space
    btVector3 a_, b_;    // its cap centres, terrain space
    btScalar radius_;
    const btTransform& terrainWorld_;
    bool capsuleFirst_;
    btScalar maxDistance_;
    btManifoldResult& result_;
};

// The cap centres of a capsule (its axis is its own y) in the given space.
void capsuleCore(const btCapsuleShape& capsule, const btTransform& capsuleInSpace, btVector3& a,
                 btVector3& b) {
    // Bullet's half height runs to the cap centres and leaves out the radius. An upright capsule
    // at (0, 2, 0) with half height 0.5 gets (0, 1.5, 0) and (0, 2.5, 0). Bullet's x- and z-axis
    // capsules report the same shape type, so only y-axis ones may come here.
    const btVector3 axis = capsuleInSpace.getBasis().getColumn(1) * capsule.getHalfHeight();
    a = capsuleInSpace.getOrigin() - axis;
    b = capsuleInSpace.getOrigin() + axis;
}

// Handles one convex shape against terrain, in either order. The casts inside rely on
// isConvexAgainstTerrain having admitted the pair.
class TerrainContactAlgorithm : public ManifoldAlgorithm {
  public:
    explicit TerrainContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
        : ManifoldAlgorithm(info) {}

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        btPersistentManifold& manifold = useManifold(body0, body1, result);

        // Terrain is concave, so this flag alone tells which body is which. It is passed on to
        // fileContact, which needs the order to orient the normal.
        const bool convexFirst = body0->getCollisionShape()->isConvex();
        const btCollisionObjectWrapper* convexWrap = convexFirst ? body0 : body1;
        const btCollisionObjectWrapper* terrainWrap = convexFirst ? body1 : body0;
        const btCollisionShape* convex = convexWrap->getCollisionShape();
        const auto* terrain = static_cast<const btConcaveShape*>(terrainWrap->getCollisionShape());
        const btTransform& convexWorld = convexWrap->getWorldTransform();
        const btTransform& terrainWorld = terrainWrap->getWorldTransform();
        const btTransform convexInTerrain = terrainWorld.inverse() * convexWorld;

        // Contacts are gathered up to the distance at which the manifold would drop them, so near
        // misses are filed with a positive distance before the surfaces touch.
        const btScalar maxDistance = manifold.getContactBreakingThreshold();
        btVector3 lo, hi;
        convex->getAabb(convexInTerrain, lo, hi);
        const btVector3 reach(maxDistance, maxDistance, maxDistance);
        // Without this margin, triangles just outside the shape's bounds but within contact
        // distance would not be visited.
        lo -= reach;
        hi += reach;
        if (convex->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const auto* box = static_cast<const btBoxShape*>(convex);
            BoxTriangleFeeder feeder(box->getHalfExtentsWithMargin(), convexInTerrain, convexWorld,
                                     convexFirst, maxDistance, lo, hi, *result);
            forEachTriangleOf(*terrain, lo, hi, feeder);
            // This has to wait until the walk is over, since the choice of four compares points
            // from all the triangles.
            feeder.fileContacts();
        } else if (convex->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            const auto* capsule = static_cast<const btCapsuleShape*>(convex);
            btVector3 a, b;
            capsuleCore(*capsule, convexInTerrain, a, b);
            CapsuleTriangleFeeder feeder(a, b, capsule->getRadius(), terrainWorld, convexFirst,
                                         maxDistance, lo, hi, *result);
            forEachTriangleOf(*terrain, lo, hi, feeder);
        } else {
            // A sphere is the only type left of those hasTerrainTest admits. A type added there
            // needs its own branch here, or it would be cast to a sphere.
            const auto* sphere = static_cast<const btSphereShape*>(convex);
            SphereTriangleFeeder feeder(convexInTerrain.getOrigin(), sphere->getRadius(),
                                        terrainWorld, convexFirst, maxDistance, *result);
            forEachTriangleOf(*terrain, lo, hi, feeder);
        }
        // Brings the stored points up to date with the bodies' current transforms and drops those
        // that have drifted past the breaking threshold.
        if (manifold.getNumContacts()) result->refreshContactPoints();
    }
};

// A capsule against a box, either way round: its two caps and the point between.
class CapsuleBoxAlgorithm : public ManifoldAlgorithm {
  public:
    explicit CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
        : ManifoldAlgorithm(info) {}

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        btPersistentManifold& manifold = useManifold(body0, body1, result);
        // The pair is known to hold one capsule and one box, so testing the first body settles
        // both.
        const bool capsuleFirst =
            body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
        const btCollisionObjectWrapper* capsuleWrap = capsuleFirst ? body0 : body1;
        const btCollisionObjectWrapper* boxWrap = capsuleFirst ? body1 : body0;
        const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        const btTransform& boxWorld = boxWrap->getWorldTransform();
        btVector3 a, b;
        // In the box's frame the box is centred and axis-aligned, so its half extents describe it
        // fully. The contacts found there return to world space through boxWorld.
        capsuleCore(*capsule, boxWorld.inverse() * capsuleWrap->getWorldTransform(), a, b);
        CapsuleContacts contacts;
        if (capsuleBoxContacts(a, b, capsule->getRadius(), box->getHalfExtentsWithMargin(),
                               manifold.getContactBreakingThreshold(), contacts))
            for (int i = 0; i < contacts.count; ++i)
                fileContact(*result, boxWorld.getBasis() * contacts.normal[i],
                            boxWorld * contacts.pointOnOther[i], contacts.distance[i],
                            capsuleFirst);
        if (manifold.getNumContacts()) result->refreshContactPoints();
    }
};

struct CapsuleBoxCreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper*,
                                                   const btCollisionObjectWrapper*) override {
        // The dispatcher supplies the memory, and Bullet later destroys the algorithm and hands
        // the memory back to it, so a plain new would not match. The size must be that of the
        // class constructed in it.
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
        return new (memory) CapsuleBoxAlgorithm(info);
    }
};

// Bullet passes the two types in the order of the bodies, so both orders have to match.
bool isCapsuleAgainstBox(int proxyType0, int proxyType1) {
    return (proxyType0 == CAPSULE_SHAPE_PROXYTYPE && proxyType1 == BOX_SHAPE_PROXYTYPE) ||
           (proxyType0 == BOX_SHAPE_PROXYTYPE && proxyType1 == CAPSULE_SHAPE_PROXYTYPE);
}

struct TerrainContactCreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper*,
                                                   const btCollisionObjectWrapper*) override {
        // Allocated from the dispatcher for the same reason as the capsule and box algorithm.
        void* memory =
            info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TerrainContactAlgorithm));
        return new (memory) TerrainContactAlgorithm(info);
    }
};

// Boxes, spheres and capsules are most of what falls or walks on the ground, and each has a
// cheap exact test against a triangle.
bool hasTerrainTest(int convexType) {
    return convexType == BOX_SHAPE_PROXYTYPE || convexType == SPHERE_SHAPE_PROXYTYPE ||
           convexType == CAPSULE_SHAPE_PROXYTYPE;
}

// Accepts either order, which processCollision sorts out again for itself.
bool isConvexAgainstTerrain(int proxyType0, int proxyType1) {
    return (hasTerrainTest(proxyType0) && proxyType1 == TERRAIN_SHAPE_PROXYTYPE) ||
           (proxyType0 == TERRAIN_SHAPE_PROXYTYPE && hasTerrainTest(proxyType1));
}

}  // namespace

// One create function per family is enough: they hold no state of their own, and the algorithms
// work out the body order themselves.
WorldCollisionConfiguration::WorldCollisionConfiguration()
    : terrainContact_(std::make_unique<TerrainContactCreateFunc>()),
      capsuleBoxContact_(std::make_unique<CapsuleBoxCreateFunc>()) {}

WorldCollisionConfiguration::~WorldCollisionConfiguration() = default;

// The configuration keeps ownership of the functions it returns, so it must outlive any dispatcher
// that uses them.
btCollisionAlgorithmCreateFunc* WorldCollisionConfiguration::getCollisionAlgorithmCreateFunc(
    int proxyType0, int proxyType1) {
    // No pair fits both tests, so their order does not matter. Other pairs, such as a cylinder on
    // terrain, fall through to Bullet's default choice.
    if (isConvexAgainstTerrain(proxyType0, proxyType1)) return terrainContact_.get();
    if (isCapsuleAgainstBox(proxyType0, proxyType1)) return capsuleBoxContact_.get();
    return btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(proxyType0, proxyType1);
}

}  // namespace engine
