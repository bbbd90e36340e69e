#include "game/packages/ground_probe.h"

#include "engine/core/world.h"
#include "engine/physics_components/physics_components.h"

namespace game {

std::optional<float> groundHeightBelow(const engine::GameObject& self, engine::Vec3 from,
                                       float maxDrop) {
    if (engine::PhysicsSystem* physics = engine::physicsSystem()) {
        if (auto hit = physics->raycast(from, engine::Vec3{0, -1, 0}, maxDrop, engine::kAllLayers,
                                        /*hitTriggers=*/false, &self))
            return hit->point.y;
    }
    // A terrain without a collider (or a world without physics) still holds the animal up.
    if (auto* terrain = self.world().findObjectOfType<engine::TerrainObject>()) {
        const float height = terrain->heightAt(from.x, from.z);
        if (height <= from.y && from.y - height <= maxDrop) return height;
    }
    return std::nullopt;
}

}  // namespace game
