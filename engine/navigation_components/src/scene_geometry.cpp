#include "scene_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation_components/navigation.h"
#include "engine/physics_components/physics_components.h"

namespace engine {

namespace {

void addTerrain(const Terrain& terrain, SceneNavGeometry& out) {
    int quads = terrain.resolution() - 1;
    int step = std::max(1, (quads + kMaxTerrainQuadsPerSide - 1) / kMaxTerrainQuadsPerSide);
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    terrain.toTriangles(vertices, indices, step);
    int base = static_cast<int>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), vertices.begin(), vertices.end());
    for (int i : indices)
        out.indices.push_back(base + i);
}

// The box's top face, wound so that its normal points up (floors are told from ceilings by it).
void addTopFace(const GameObject& object, const BoxCollider& box, SceneNavGeometry& out) {
    Vec3 h = box.size * 0.5f;
    Vec3 c = box.center;
    Vec3 corners[4] = {{c.x - h.x, c.y + h.y, c.z - h.z},
                       {c.x - h.x, c.y + h.y, c.z + h.z},
                       {c.x + h.x, c.y + h.y, c.z + h.z},
                       {c.x + h.x, c.y + h.y, c.z - h.z}};
    int base = static_cast<int>(out.vertices.size());
    for (Vec3 corner : corners)
        out.vertices.push_back(object.transformPoint(corner));
    // A mirrored scale flips the winding back the other way.
    Vec3 s = object.lossyScale();
    bool mirrored = (s.x < 0) != (s.z < 0);
    if (mirrored) {
        out.indices.insert(out.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    } else {
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// Solids turn about y only; scene obstacles stand upright, so any tilt is left out. Round
// shapes are carved out as the upright box around them.
NavSolidBox solidAround(const GameObject& object, const Collider& collider, Vec3 localHalf) {
    Vec3 s = object.lossyScale();
    Vec3 half = scale(localHalf, {std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return {object.transformPoint(collider.center), half, object.rotation().eulerDegrees().y};
}

Vec3 localHalfExtents(const BoxCollider& box) {
    return box.size * 0.5f;
}
Vec3 localHalfExtents(const SphereCollider& sphere) {
    return {sphere.radius, sphere.radius, sphere.radius};
}
Vec3 localHalfExtents(const CapsuleCollider& capsule) {
    return {capsule.radius, std::max(capsule.height * 0.5f, capsule.radius), capsule.radius};
}

bool staticObstacle(const Collider& collider) {
    if (!collider.isActiveAndEnabled() || collider.isTrigger) return false;
    if (collider.attachedRigidbody() != nullptr) return false;
    // An agent's own collider moves with it; carving it out would strand the agent.
    return collider.gameObject().getInParent<NavMeshAgent>() == nullptr;
}

template <class Shape>
void addRoundObstacles(const World& world, SceneNavGeometry& out) {
    for (const Shape* shape : world.findObjectsOfType<Shape>())
        if (staticObstacle(*shape))
            out.solids.push_back(
                solidAround(shape->gameObject(), *shape, localHalfExtents(*shape)));
}

}  // namespace

SceneNavGeometry gatherSceneNavGeometry(const World& world) {
    SceneNavGeometry out;
    for (const TerrainObject* t : world.findObjectsOfType<TerrainObject>())
        if (t->isActiveAndEnabled()) addTerrain(t->terrain(), out);
    for (const BoxCollider* box : world.findObjectsOfType<BoxCollider>()) {
        if (!staticObstacle(*box)) continue;
        const GameObject& object = box->gameObject();
        out.solids.push_back(solidAround(object, *box, localHalfExtents(*box)));
        if (object.compareTag("Stone")) addTopFace(object, *box, out);
    }
    addRoundObstacles<SphereCollider>(world, out);
    addRoundObstacles<CapsuleCollider>(world, out);
    return out;
}

}  // namespace engine
