#include "engine/base/log.h"
#include "engine/physics_components/physics_components.h"

#include "engine/graphics/renderers.h"

namespace engine {

void Collider::onEnable() {
    if (PhysicsSystem* p = world().service<PhysicsSystem>()) p->add(*this);
}

void Collider::onDisable() {
    if (PhysicsSystem* p = world().service<PhysicsSystem>()) p->remove(*this);
}

void Collider::onDestroy() {
    // If the collider was already disabled, the second removal finds no body and does nothing.
    onDisable();
}

// Shape, centre and trigger flag are read only when a body is made, so a change to them needs a
// new body. The old body's velocity is not carried over.
void Collider::rebuild() {
    if (!isActiveAndEnabled()) return;
    if (PhysicsSystem* p = world().service<PhysicsSystem>()) {
        p->remove(*this);
        p->add(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getInParent<Rigidbody>();
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    describeCollider(t);
    t.field("size", &BoxCollider::size);
}
Shape BoxCollider::shape() const {
    // The box is given by half extents: size (2, 1, 4) becomes (1, 0.5, 2).
    return Shape::box(size * 0.5f);
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    describeCollider(t);
    t.field("radius", &SphereCollider::radius);
}
Shape SphereCollider::shape() const {
    return Shape::sphere(radius);
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    describeCollider(t);
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
}
Shape CapsuleCollider::shape() const {
    return Shape::capsule(radius, height);
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    describeCollider(t);
}

Shape MeshCollider::shape() const {
    if (const MeshRenderer* r = gameObject().get<MeshRenderer>()) {
        Vec3 s = r->size;
        switch (r->shape) {
            case MeshShape::Sphere:
                return Shape::sphere(0.5f * std::max({s.x, s.y, s.z}));
            case MeshShape::Capsule:
                return Shape::capsule(0.5f * std::max(s.x, s.z), s.y * 2);
            case MeshShape::Cylinder:
            case MeshShape::Cone:
                return Shape::cylinder(0.5f * std::max(s.x, s.z), s.y * 2);
            case MeshShape::Plane:
                return Shape::box({s.x * 5, 0.01f, s.z * 5});
            case MeshShape::Box:
                break;
        }
        return Shape::box(s * 0.5f);
    }
    return Shape::box({0.5f, 0.5f, 0.5f});
}

void TerrainCollider::describe(TypeBuilder<TerrainCollider>& t) {
    describeCollider(t);
}

Shape TerrainCollider::shape() const {
    if (const TerrainObject* t = gameObject().get<TerrainObject>())
        return Shape::terrainOf(t->terrain());
    logError("{}: a terrain collider needs a TerrainObject on its object", gameObject().path());
    return Shape::box({0.5f, 0.5f, 0.5f});
}

}  // namespace engine
