// Physics in the scene: colliders, rigid bodies, the terrain object, and the physics system
// that keeps the physics world in step with the scene objects. Colliders join the simulation
// when enabled on an active object and leave it at once when disabled, deactivated or
// destroyed; contacts are gathered during the physics step and delivered to behaviours after it
// (trigger enter and exit, collision enter), only while both sides still exist.
//
// A collider without a rigid body is static, unless its object is moved by code, in which case
// it follows (kinematic movement). Triggers detect every other collider.
#pragma once

#include <memory>
#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/physics/physics_world.h"
#include "engine/terrain/terrain.h"

namespace engine {

class Rigidbody;
class PhysicsSystem;

// ---- Terrain: a heightfield described in content, shared by physics, navigation, drawing ----
class TerrainObject : public Behaviour {
    MENAGERIE_BEHAVIOUR(TerrainObject)
    int resolution = 129;
    Vec2 size{256, 256};  // centred on the object
    float baseHeight = 0;
    float hillHeight = 4;  // largest rise or dip from the base height
    float hillScale = 48;  // world width of the broadest hills
    int seed = 1;
    std::vector<Vec3> flatAreas;  // x, z, radius (world units): pressed flat at the base height

    static void describe(TypeBuilder<TerrainObject>& t);
    void onCreate() override;
    const Terrain& terrain() const { return *terrain_; }
    float heightAt(float x, float z) const;  // world coordinates
    Vec3 normalAt(float x, float z) const;

  private:
    std::shared_ptr<Terrain> terrain_;
};

// ---- Colliders ----
class Collider : public Behaviour {
  public:
    bool isTrigger = false;
    Vec3 center;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    virtual Shape shape() const = 0;
    BodyId body() const { return body_; }
    Rigidbody* attachedRigidbody() const;
    // Makes the body again (after a shape or trigger change).
    void rebuild();

  protected:
    template <class T>
    static void describeCollider(TypeBuilder<T>& t) {
        t.field("isTrigger", &T::isTrigger);
        t.field("center", &T::center);
    }

  private:
    friend class PhysicsSystem;
    BodyId body_ = 0;
};

class BoxCollider : public Collider {
    MENAGERIE_BEHAVIOUR(BoxCollider)
    Vec3 size{1, 1, 1};
    static void describe(TypeBuilder<BoxCollider>& t);
    Shape shape() const override;
};

class SphereCollider : public Collider {
    MENAGERIE_BEHAVIOUR(SphereCollider)
    float radius = 0.5f;
    static void describe(TypeBuilder<SphereCollider>& t);
    Shape shape() const override;
};

class CapsuleCollider : public Collider {
    MENAGERIE_BEHAVIOUR(CapsuleCollider)
    float radius = 0.5f;
    float height = 2;
    static void describe(TypeBuilder<CapsuleCollider>& t);
    Shape shape() const override;
};

// A collider with the shape of the object's drawn primitive (its MeshRenderer's shape and
// size), as content that says "mesh collider" on a primitive means.
class MeshCollider : public Collider {
    MENAGERIE_BEHAVIOUR(MeshCollider)
    static void describe(TypeBuilder<MeshCollider>& t);
    Shape shape() const override;
};

// The terrain of a TerrainObject on the same object.
class TerrainCollider : public Collider {
    MENAGERIE_BEHAVIOUR(TerrainCollider)
    static void describe(TypeBuilder<TerrainCollider>& t);
    Shape shape() const override;
};

// ---- Rigid body ----
class Rigidbody : public Behaviour {
    MENAGERIE_BEHAVIOUR(Rigidbody)
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0;
    float angularDrag = 0.05f;
    // "positionX", "positionY", "positionZ", "rotationX", "rotationY", "rotationZ", or "all".
    std::vector<std::string> constraints;

    static void describe(TypeBuilder<Rigidbody>& t);
    void onEnable() override;

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 v);
    void addForce(Vec3 force);      // continuous, during the next step
    void addImpulse(Vec3 impulse);  // at once
    void addRelativeForce(Vec3 local);
    void addTorque(Vec3 torque);
    void setKinematic(bool kinematic);
    void setUseGravity(bool on);
    void setMass(float m);
    void setConstraints(std::vector<std::string> names);
    void freezeAll() { setConstraints({"all"}); }
    void releaseConstraints() { setConstraints({}); }
    FreezeFlags freezeFlags() const;

  private:
    friend class PhysicsSystem;
    // The body it drives (its object's first collider's), set by the physics system while that
    // body exists.
    PhysicsWorld* physics_ = nullptr;
    BodyId body_ = kNoBody;
};

// ---- Character mover: a walker that is not a loose body ----
// Moves its object by a velocity as a kinematic capsule, the object's CapsuleCollider (upright
// whatever the object's turn): the capsule sweeps along, slides along walls, steps onto ledges
// up to `stepHeight`, keeps to the ground over dips up to `snapDistance`, and cannot climb slopes
// steeper than `slopeLimit`. Colliders on the object and its children are not met. Give the
// object a kinematic Rigidbody, so that its body follows it and, with `pushBodies`, shoves loose
// bodies aside; without `pushBodies` loose bodies block it like walls and its body and they pass
// through each other.
class CharacterMover : public Behaviour {
    MENAGERIE_BEHAVIOUR(CharacterMover)
    float stepHeight = 0.3f;
    float slopeLimit = 45;      // degrees
    float snapDistance = 0.2f;  // metres
    int maxSlides = 4;
    bool pushBodies = true;

    static void describe(TypeBuilder<CharacterMover>& t);
    void onEnable() override;

    // Moves by velocity * dt; returns the velocity slid along what was met (its fall stopped on
    // the ground), the one to build the next step's on.
    Vec3 move(Vec3 velocity, float dt);
    // Moves by a displacement; returns the displacement made.
    Vec3 moveBy(Vec3 displacement);
    bool grounded() const { return grounded_; }
    Vec3 groundNormal() const { return groundNormal_; }
    bool hitWall() const { return hitWall_; }

  private:
    Vec3 advance(Vec3 displacement, Vec3 velocity);

    bool grounded_ = false;
    bool hitWall_ = false;
    bool warnedNoCapsule_ = false;
    BodyId pushSetFor_ = kNoBody;  // the body last told whether it pushes, and what
    bool pushSet_ = true;
    Vec3 groundNormal_ = Vec3::up();
    Ref<CapsuleCollider> capsule_;      // the one last found on its object
    PhysicsSystem* physics_ = nullptr;  // its world's, found on first use
    float cosineOf_ = -1;               // the slope limit whose cosine is kept
    float groundCos_ = 0;
};

// ---- Queries ----
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    GameObject* object = nullptr;
    Collider* collider = nullptr;
};

class PhysicsSystem : public Service {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    PhysicsWorld& world() { return *physics_; }
    // The first collider along the ray. `ignore` (and everything below it) is looked through,
    // so an animal can look for the ground beneath its own collider.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      std::uint32_t layerMask = kAllLayers,
                                      bool hitTriggers = false,
                                      const GameObject* ignore = nullptr) const;
    std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                         std::uint32_t layerMask = kAllLayers,
                                         bool includeTriggers = false) const;
    void setLayerCollision(int a, int b, bool collide) {
        physics_->setLayerCollision(a, b, collide);
    }

    // Service hooks
    void physicsStep(World& world, float dt) override;
    void sceneUnloading(World& world) override;

    // For colliders and bodies.
    void add(Collider& c);
    void remove(Collider& c);
    Collider* colliderOf(BodyId id) const;

  private:
    struct Tracked {
        BodyId body = kNoBody;
        Handle collider;
        std::uint64_t stamp = 0;
        bool dynamic = false;     // driven by a rigid body: written back when not kinematic
        std::uint64_t group = 0;  // the object of the rigid body that carries it, packed
        Quat written;             // the body's turn last written to its object
        bool hasWritten = false;
        Vec3 writtenPosition;  // and its place
    };
    void sync(World& world);
    std::unique_ptr<PhysicsWorld> physics_;
    // Every body, densely, walked twice a step; the index finds one by id.
    std::vector<Tracked> tracked_;
    // Entries from a pool of their own: adding a collider allocates nothing once warm.
    std::pmr::unsynchronized_pool_resource trackedEntries_;
    std::pmr::unordered_map<BodyId, std::size_t> trackedIndex_{&trackedEntries_};
    // The step's contacts as they go out (behaviours hearing them may change the world).
    std::vector<ContactEvent> delivering_;
};

PhysicsSystem* physicsSystem();

}  // namespace engine
