/*
 * Looks up an object's Rigidbody to report it or to set its velocity, and compiles to plain false
 * answers where the physics header is absent, so callers need no conditional code of their own.
 */
#include "game/packages/rigidbody_access.h"

#include "engine/core/world.h"

#if __has_include("engine/physics_components/physics_components.h")
#include "engine/physics_components/physics_components.h"
#define MENAGERIE_PACKAGES_HAVE_PHYSICS 1
#endif

namespace game {

bool hasRigidbody(const engine::GameObject& object) {
#ifdef MENAGERIE_PACKAGES_HAVE_PHYSICS
    return object.get<engine::Rigidbody>() != nullptr;
#else
    (void)object;
    return false;
#endif
}

bool setRigidbodyVelocity(engine::GameObject& object, engine::Vec3 velocity) {
#ifdef MENAGERIE_PACKAGES_HAVE_PHYSICS
    if (auto* body = object.get<engine::Rigidbody>()) {
        body->setVelocity(velocity);
        return true;
    }
#else
    (void)object;
    (void)velocity;
#endif
    // Reached without a body as well as without the physics module; the caller gets the same
    // answer for both.
    return false;
}

}  // namespace game
