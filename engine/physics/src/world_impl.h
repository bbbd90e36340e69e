// The world's private state: Bullet's objects, our body records and the contact bookkeeping
// shared by the files that make up PhysicsWorld.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "collision_shape.h"
#include "engine/base/recycling_allocator.h"
#include "engine/physics/physics_world.h"
#include "neighbour_grid.h"
#include "stepping_world.h"
#include "terrain_contact_algorithm.h"
#include "trigger_overlap.h"
#include "world_broadphase.h"

namespace engine {

struct Body {
    BodyId id = kNoBody;
    std::uint64_t userId = 0;
    std::uint64_t group = 0;
    std::uint32_t ownerSlot = kNoSlot;  // see PhysicsWorld::setOwnerSlot
    BodyKind kind = BodyKind::Static;
    bool isTrigger = false;
    bool useGravity = true;
    bool enabled = true;
    bool pushesBodies = true;  // kinematic bodies only
    float mass = 1;
    int layer = 0;
    FreezeFlags freeze;
    Shape shapeDesc;  // kept to rebuild the collision shape when the body's kind changes
    Vec3 scale = Vec3::one();
    Vec3 userCenter;  // shape centre as given, before scale
    Vec3 offset;      // from the caller's body origin to Bullet's body origin, body space
    std::unique_ptr<CollisionShape> shape;
    std::unique_ptr<btRigidBody> rigid;

    // Queued for the next step.
    bool pending = false;
    Vec3 impulse, force, torque;
    std::optional<btTransform> kinematicTarget;

    // Velocity at the start of the current step, for the approach speed of new contacts.
    btVector3 stepLinear{0, 0, 0}, stepAngular{0, 0, 0};
    // Position at the start of the step, to hold frozen axes exactly.
    btVector3 stepOrigin{0, 0, 0};
    bool awakeAtStart = false;  // of the current step
    // Place in the world's list of moving bodies while it is one, else -1.
    int movingSlot = -1;
    // The box it is filed under in the broadphase while it moves (see SteppingWorld).
    bool filed = false;
    btVector3 filedLo{0, 0, 0}, filedHi{0, 0, 0};
    // A kinematic body's true bounds as a step's filing found them, and which filing that was:
    // the character moves' grid reads them instead of working them out again.
    std::uint64_t boundsFiling = 0;
    btVector3 boundsLo{0, 0, 0}, boundsHi{0, 0, 0};
    // The rotation last read from the body's basis, and that basis.
    mutable std::optional<btQuaternion> readRotation;
    mutable btMatrix3x3 readBasis;
    // The rotation last given for the body (its bits), the basis it made and the offset turned
    // by it: most bodies placed often (walkers, bullets) move without turning.
    mutable std::optional<Quat> placedRotation;
    mutable btMatrix3x3 placedBasis;
    mutable btVector3 placedOffset{0, 0, 0};
};

// A body a character move may touch, a box that holds all of it, and its id and group.
struct MoveCandidate {
    const Body* body;
    btVector3 lo, hi;
    BodyId id;
    std::uint64_t group;
};

// A pair of bodies in touch after a step, a < b.
struct TouchingPair {
    BodyId a = kNoBody, b = kNoBody;
    std::uint64_t userA = 0, userB = 0;
    bool trigger = false;
    Vec3 point;
    Vec3 normal;  // from b towards a
    float speed = 0;
    bool operator<(const TouchingPair& o) const { return a != o.a ? a < o.a : b < o.b; }
};

class PairFilter : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const std::array<std::uint32_t, 32>& matrix) : matrix_(matrix) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

  private:
    const std::array<std::uint32_t, 32>& matrix_;
};

Body* bodyOf(const btCollisionObject* object);

// What a simple shape is built from; equal keys build the same collision shape.
struct ShapeKey {
    ShapeKind kind = ShapeKind::Box;
    Vec3 halfExtents;
    float radius = 0, height = 0;
    Vec3 scale;
    bool operator==(const ShapeKey&) const = default;
};

struct ShapeKeyHash {
    std::size_t operator()(const ShapeKey& k) const;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // A record for a new body: a spare one if any, which may still hold the storage of its
    // last library body for reuse.
    std::unique_ptr<Body> takeBody();
    // Keeps a destroyed body's record, library body and simple shape for later bodies, so a
    // stream of shots and hits allocates nothing once warm.
    void keepSpare(std::unique_ptr<Body> body);
    // The collision shape for a new body, from the spares when one of the same key is kept.
    std::unique_ptr<CollisionShape> takeShape(const Shape& shape, Vec3 scale, bool movable);

    Body* find(BodyId id) const;
    // Looks the body up, logging a warning naming the id and the call if it does not exist.
    Body* require(BodyId id, const char* call) const;
    void addToWorld(Body& body);
    void removeFromWorld(Body& body);
    // Re-files a body with the broadphase after its kind, layer or flags changed, so pairs are
    // judged again by the filter.
    void refresh(Body& body);
    void applyKind(Body& body);
    void applyFreeze(Body& body);
    void applyGravityFlag(Body& body);
    void applyMass(Body& body);
    void queue(Body& body);
    // Wakes the dynamic bodies whose bounds overlap this object's.
    void wakeAround(const btCollisionObject& object);
    // Bullet's body transform for a caller transform, and back.
    btTransform bulletTransform(const Body& body, Vec3 position, Quat rotation) const;
    // What setTransform and moveKinematic do once the body is found (and, for the second, known
    // to be kinematic).
    void setTransform(Body& body, Vec3 position, Quat rotation);
    void moveKinematic(Body& body, Vec3 position, Quat rotation);
    BodyTransform callerTransform(const Body& body) const;

    // Layers holding at least one enabled solid body.
    std::uint32_t solidLayers() const;
    void beginStep();
    void endStep();
    void holdFrozenAxes(Body& body);
    void collectContacts();

    std::array<std::uint32_t, 32> layerMatrix;
    WorldCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    TriggerOverlapAlgorithms triggerAlgorithms{dispatcher, configuration};
    // Enabled triggers and dynamic bodies per layer: what the other bodies can pair with, and
    // the layers holding any.
    std::array<int, 32> pairPartners{};
    std::uint32_t partnerLayers = 0;
    WorldBroadphase broadphase{layerMatrix, partnerLayers};
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter{layerMatrix};
    std::unique_ptr<SteppingWorld> world;

    BodyId nextId = 1;
    // The map's entries come from a pool of their own, so filing a body allocates nothing once
    // warm. Looked up on every call about a body; walked in id order where the order shows.
    RecycledBlocks bodyEntries;
    using BodyMap = RecyclingHashMap<BodyId, std::unique_ptr<Body>>;
    BodyMap bodies{BodyMap::allocator_type{bodyEntries}};
    std::vector<std::unique_ptr<Body>> spareBodies;
    std::unordered_map<ShapeKey, std::vector<std::unique_ptr<CollisionShape>>, ShapeKeyHash>
        spareShapes;
    std::size_t spareShapeCount = 0;
    std::vector<Body*> bodiesInIdOrder() const;
    std::vector<BodyId> pendingBodies;
    // Enabled dynamic bodies, in no particular order: what the step's own passes walk.
    std::vector<Body*> moving;
    std::vector<BodyId> awake;                   // those of them that moved in the last step
    std::vector<std::uint32_t> awakeSlots;       // and their owner slots, in the same order
    std::vector<BodyTransform> awakeTransforms;  // and where they ended
    // Enabled solid (non-trigger) bodies per layer, to tell which layers have anything to hit.
    std::array<int, 32> solidBodies{};
    // Scratch for character moves, kept to spare an allocation per move.
    mutable std::vector<MoveCandidate> moveCandidates;
    // Where character moves look for what they may touch; out of date after anything that
    // re-files a body with the broadphase.
    mutable NeighbourGrid moveGrid;
    std::vector<TouchingPair> touching;  // sorted, from the last step
    std::vector<TouchingPair> touchingScratch;
    std::vector<ContactEvent> events;
    bool layersChanged = false;
};

}  // namespace engine
