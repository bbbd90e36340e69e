#include "scene_geometry.h"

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

NavSolidBox solidOf(const GameObject& object, const BoxCollider& box) {
    Vec3 s = object.lossyScale();
    Vec3 half = scale(box.size * 0.5f, {std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    // Solids turn about y only; scene obstacles stand upright, so any tilt is left out.
    return {object.transformPoint(box.center), half, object.rotation().eulerDegrees().y};
}

bool staticObstacle(const BoxCollider& box) {
    if (!box.isActiveAndEnabled() || box.isTrigger) return false;
    if (box.attachedRigidbody() != nullptr) return false;
    // An agent's own collider moves with it; carving it out would strand the agent.
    return box.gameObject().getInParent<NavMeshAgent>() == nullptr;
}

}  // namespace

SceneNavGeometry gatherSceneNavGeometry(const World& world) {
    SceneNavGeometry out;
    for (const TerrainObject* t : world.findObjectsOfType<TerrainObject>())
        if (t->isActiveAndEnabled()) addTerrain(t->terrain(), out);
    for (const BoxCollider* box : world.findObjectsOfType<BoxCollider>()) {
        if (!staticObstacle(*box)) continue;
        const GameObject& object = box->gameObject();
        out.solids.push_back(solidOf(object, *box));
        if (object.compareTag("Stone")) addTopFace(object, *box, out);
    }
    return out;
}

}  // namespace engine
