/*
 * Looks up the world and platform anew on each call, so no pointer is cached here that could
 * outlive a world.
 */
#include "game/common/services.h"

namespace game {

engine::SceneManager* scenes() {
    auto* w = engine::World::current();
    return w ? w->service<engine::SceneManager>() : nullptr;
}

engine::Platform* platformService() {
    return engine::platform();
}

bool networkReachable() {
    auto* p = engine::platform();
    return p && p->reachable();
}

std::string numberedKey(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

}  // namespace game
