#include "game/packages/ground_probe.h"

#include "engine/core/world.h"

// The physics module is optional in a build; without it only the "nothing" answer remains.
#if __has_include("engine/physics_components/physics_components.h")
#include "engine/physics_components/physics_components.h"
#define MENAGERIE_GROUND_FROM_PHYSICS 1
#endif

namespace game {

namespace {

bool isSelfOrBelow(const engine::GameObject& self, const engine::GameObject* hit) {
    for (const engine::GameObject* o = hit; o; o = o->parent())
        if (o == &self) return true;
    return false;
}

}  // namespace

std::optional<float> groundHeightBelow(const engine::GameObject& self, engine::Vec3 from,
                                       float maxDrop) {
#ifdef MENAGERIE_GROUND_FROM_PHYSICS
    if (engine::PhysicsSystem* physics = engine::physicsSystem()) {
        // The ray only reports its first hit, so step past our own colliders and try again.
        // A handful of steps covers an animal made of a few parts.
        engine::Vec3 origin = from;
        float remaining = maxDrop;
        for (int attempt = 0; attempt < 8 && remaining > 0; ++attempt) {
            auto hit = physics->raycast(origin, engine::Vec3{0, -1, 0}, remaining);
            if (!hit) break;
            if (!isSelfOrBelow(self, hit->object)) return hit->point.y;
            const float skip = hit->distance + 0.01f;
            origin.y -= skip;
            remaining -= skip;
        }
    }
    if (auto* terrain = self.world().findObjectOfType<engine::TerrainObject>()) {
        const float height = terrain->heightAt(from.x, from.z);
        if (height <= from.y && from.y - height <= maxDrop) return height;
    }
#else
    (void)self;
    (void)from;
    (void)maxDrop;
#endif
    return std::nullopt;
}

}  // namespace game
