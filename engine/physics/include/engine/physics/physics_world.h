// Physics: rigid bodies, triggers, contacts and scene queries, simulated in fixed steps on top of
// Bullet. Bodies are named by a BodyId handed out here and carry an opaque 64-bit user id chosen
// by the caller, which is how the layer above maps them back to its own objects. This module
// never touches scene objects, behaviours or rendering, and never calls back into the caller:
// everything that happened in a step is read from contacts() afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/status.h"
#include "engine/terrain/terrain.h"

namespace engine {

using BodyId = std::uint32_t;
constexpr BodyId kNoBody = 0;
constexpr std::uint32_t kNoSlot = 0xffffffffu;

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Mesh, Terrain };

// Collision shape in the body's own space, before the body's scale is applied.
struct Shape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                 // sphere, capsule, cylinder
    float height = 2.0f;                 // capsule and cylinder, along y, caps included
    std::vector<Vec3> vertices;          // mesh
    std::vector<int> indices;            // mesh, three per triangle
    std::shared_ptr<const Terrain> terrain;

    static Shape box(Vec3 halfExtents);
    static Shape sphere(float radius);
    static Shape capsule(float radius, float height);
    static Shape cylinder(float radius, float height);
    // Static geometry only; a dynamic body given a mesh collides with its convex hull instead.
    static Shape mesh(std::vector<Vec3> vertices, std::vector<int> indices);
    // Keeps its own copy of the terrain, so the caller's may go away.
    static Shape terrainOf(const Terrain& terrain);
};

enum class BodyKind { Static, Dynamic, Kinematic };

// Axes held still. Rotation axes are world axes.
struct FreezeFlags {
    bool positionX = false, positionY = false, positionZ = false;
    bool rotationX = false, rotationY = false, rotationZ = false;
    static FreezeFlags none() { return {}; }
    static FreezeFlags allRotation() { return {false, false, false, true, true, true}; }
    friend bool operator==(FreezeFlags, FreezeFlags) = default;
};

struct BodyDesc {
    Shape shape;
    Vec3 center;  // offset of the shape (and of the centre of mass) in the body's own space
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    BodyKind kind = BodyKind::Static;
    bool isTrigger = false;  // reports overlaps, pushes nothing
    bool useGravity = true;
    float mass = 1;
    float drag = 0;             // linear velocity decays by exp(-drag * seconds)
    float angularDrag = 0.05f;  // the same for spin
    int layer = 0;              // 0..31
    FreezeFlags freeze;
    std::uint64_t userId = 0;
    // Bodies that move as one (a character and the colliders it carries) share a non-zero group.
    std::uint64_t group = 0;
};

struct BodyTransform {
    Vec3 position;
    Quat rotation;
};

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// One side of a contact change; every change is reported once for each of the two bodies.
struct ContactEvent {
    ContactKind kind = ContactKind::CollisionEnter;
    BodyId self = kNoBody;
    BodyId other = kNoBody;
    std::uint64_t selfUser = 0, otherUser = 0;
    // World contact point: the last one known for exits, and the trigger's centre when a
    // trigger meets terrain or a mesh.
    Vec3 point;
    Vec3 normal;              // unit, pointing from other towards self
    float relativeSpeed = 0;  // speed of approach at the contact, 0 for exits
};

struct RayHit {
    BodyId body = kNoBody;
    std::uint64_t userId = 0;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

struct OverlapHit {
    BodyId body = kNoBody;
    std::uint64_t userId = 0;
    friend bool operator==(OverlapHit, OverlapHit) = default;
};

constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// One move of a walking character: an upright capsule carried by `motion`, sliding along what
// it meets. Surfaces facing up at least `groundCos` (the cosine of the steepest walkable slope)
// are ground: it stands on them and is pushed up, never sideways; steeper ones are walls and push
// it only sideways, so it can neither climb them nor sink into them.
struct CharacterMove {
    Vec3 center;  // of the capsule, world
    float radius = 0.5f;
    float height = 2.0f;  // caps included
    Vec3 motion;          // wanted displacement
    Vec3 velocity;        // the velocity behind it, slid along what is met the same way
    float stepHeight = 0.3f;
    float groundCos = 0.7071f;
    // On the ground before the move: it keeps to ground up to this far below, and may step up.
    bool wasGrounded = false;
    float snapDistance = 0.2f;
    int maxSlides = 4;  // redirections along walls before the rest of the move is dropped
    // Dynamic bodies are left to be pushed by the character's own kinematic body; otherwise
    // they block it like walls.
    bool pushBodies = true;
    int layer = 0;                   // meets the layers the matrix lets this one meet
    std::span<const BodyId> ignore;  // the character's own bodies, with the rest of their groups
};

struct CharacterMoveResult {
    Vec3 center;  // where the capsule ends
    Vec3 velocity;
    bool grounded = false;
    Vec3 groundNormal = Vec3::up();
    bool hitWall = false;
    bool hitCeiling = false;
    bool stepped = false;  // climbed a ledge on the way
};

// Which bodies meet: layers must collide in the matrix; two triggers never meet, nor two static
// bodies; kinematic bodies push dynamic ones and enter triggers but pass through static and
// kinematic solids. Bodies at rest fall asleep and wake when pushed, moved or touched.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The new body's id, or a failure naming what is wrong with the description.
    Result<BodyId> create(const BodyDesc& desc);
    // Whatever the body touched gets its exit at the next step; those events still name the
    // destroyed id and its user id, so the other side hears of it.
    void destroy(BodyId id);
    bool exists(BodyId id) const;
    std::size_t bodyCount() const;

    // A disabled body leaves the simulation at once; the next step reports the exits of
    // whatever it was touching, and nothing more until it is enabled again.
    void setEnabled(BodyId id, bool enabled);
    bool enabled(BodyId id) const;

    // Teleport: no velocity is inferred from the jump.
    void setTransform(BodyId id, Vec3 position, Quat rotation);
    BodyTransform transform(BodyId id) const;
    // Where a kinematic body should be at the end of the next step; it sweeps there, pushing
    // dynamic bodies on the way with the velocity that move implies.
    void moveKinematic(BodyId id, Vec3 position, Quat rotation);
    // Where the caller's object now is: a kinematic body moves there over the next step (as
    // moveKinematic), any other is put there (as setTransform). One look-up for both.
    void place(BodyId id, Vec3 position, Quat rotation);

    void setKinematic(BodyId id, bool kinematic);
    // Whether a kinematic body pushes dynamic ones (the default); one that does not passes
    // through them, and they through it.
    void setPushesBodies(BodyId id, bool pushes);
    // See BodyDesc::group.
    void setGroup(BodyId id, std::uint64_t group);
    bool isKinematic(BodyId id) const;
    void setUseGravity(BodyId id, bool useGravity);
    void setMass(BodyId id, float mass);
    void setFreeze(BodyId id, FreezeFlags freeze);
    void setDrag(BodyId id, float drag, float angularDrag);
    std::uint64_t userId(BodyId id) const;

    Vec3 velocity(BodyId id) const;
    void setVelocity(BodyId id, Vec3 velocity);
    Vec3 angularVelocity(BodyId id) const;  // radians per second
    void setAngularVelocity(BodyId id, Vec3 radiansPerSecond);

    // Applied at the start of the next step to dynamic bodies (whatever the body was when
    // they were called); forces and torques act for that one step only.
    void addImpulse(BodyId id, Vec3 impulse);
    void addForce(BodyId id, Vec3 force);
    void addRelativeForce(BodyId id, Vec3 localForce);
    void addTorque(BodyId id, Vec3 torque);

    // Collision matrix; every pair of layers collides until told otherwise.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    void setGravity(Vec3 gravity);
    Vec3 gravity() const;

    // One fixed step; the caller owns the accumulator.
    void step(float dt);
    // What changed during the last step, ordered by (self, other, kind).
    const std::vector<ContactEvent>& contacts() const;
    // The dynamic bodies that moved in the last step (those asleep throughout did not), in no
    // particular order.
    const std::vector<BodyId>& awakeBodies() const;
    // Beside each of those, the number its owner filed it under (setOwnerSlot), or kNoSlot: so
    // the owner finds its own record of a moved body without looking the id up.
    const std::vector<std::uint32_t>& awakeSlots() const;
    // And where each of them ended the step, as transform() gave it then: read without looking
    // any id up.
    const std::vector<BodyTransform>& awakeTransforms() const;
    void setOwnerSlot(BodyId id, std::uint32_t slot);

    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                  std::uint32_t layerMask = kAllLayers,
                                  bool hitTriggers = false) const;
    // Bodies whose shape reaches into the sphere, ordered by id.
    std::vector<OverlapHit> overlapSphere(Vec3 center, float radius,
                                          std::uint32_t layerMask = kAllLayers,
                                          bool includeTriggers = false) const;

    // Moves nothing in the world: says where the character's capsule ends. Triggers are never
    // met; disabled bodies neither.
    CharacterMoveResult moveCharacter(const CharacterMove& move) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
